/*
 * Creates three controls as children of the given window, which owns them, and shows or hides them
 * together; the panel keeps plain pointers, so it must not be used once that window is gone.
 */
#include "common/ui/import_panel.h"

#include "common/ui/window_font.h"

namespace inspection::ui {

namespace {

constexpr int import_font_size = 19;

template <typename Control>
Control* place(Control* control, const char* name, QRect rect) {
    control->setObjectName(QString::fromUtf8(name));
    control->setGeometry(rect);
    control->setFont(window_font(import_font_size));
    return control;
}

}  // namespace

ImportPanel::ImportPanel(QWidget* parent, const ImportPanelLayout& layout)
    : prompt_(place(new QLabel(QStringLiteral("请选择导入的数据文件"), parent), layout.prompt_name,
                    layout.prompt)),
      path_(place(new QLineEdit(parent), "编辑框35", layout.path)),
      choose_button_(
          place(new QPushButton(QStringLiteral("选择确定"), parent), "按钮2", layout.button)) {
    // Child widgets not hidden explicitly would appear when the window is first shown.
    set_visible(false);
}

void ImportPanel::set_visible(bool visible) {
    prompt_->setVisible(visible);
    path_->setVisible(visible);
    choose_button_->setVisible(visible);
}

}  // namespace inspection::ui
