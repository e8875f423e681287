/*
 * Makes numbered controls and remembers each pointer under its number for later lookup.
 */
#include "common/ui/panel_controls.h"

#include "common/ui/panel_parts.h"

namespace inspection::ui {

QLineEdit* PanelControls::add_box(QWidget* group, int number, QRect rect) {
    return boxes_[number] = add_edit_box(group, number, rect);
}

QComboBox* PanelControls::add_drop_down(QWidget* group, int number, QRect rect,
                                        const QStringList& items) {
    // Without ui:: the name would find this member and not the free function.
    return drop_downs_[number] = ui::add_drop_down(group, number, rect, items);
}

}  // namespace inspection::ui
