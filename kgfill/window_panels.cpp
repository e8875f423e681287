/*
 * Switches the window between its welcome label, entry panel and import panel by hiding and
 * showing widgets that exist from the start. No variable records which panel is current, so a show
 * function hides the others explicitly before it shows its own. The entry panel is the form's
 * group boxes plus the separately held save button. Once hidden, the welcome label is not shown
 * again here.
 */
#include "kgfill/window_panels.h"

#include "common/ui/welcome_label.h"
#include "common/ui/window_font.h"
#include "common/ui/window_style.h"

namespace inspection::kgfill {

namespace {

QString welcome_text() {
    return QString(13, QLatin1Char(' ')) + QStringLiteral("欢迎使用\n\n") +
           QStringLiteral("青岚市教育局幼儿园年检填报汇总系统\n") + QString(13, QLatin1Char(' ')) +
           QLatin1Char('\n') + QString(12, QLatin1Char(' ')) + QStringLiteral("幼儿园专版\n");
}

const ui::ImportPanelLayout import_panel_layout{"标签46", QRect(113, 164, 204, 32),
                                                QRect(112, 261, 456, 37), QRect(576, 263, 107, 35)};

QPushButton* add_save_button(QWidget* parent) {
    auto* button = new QPushButton(QStringLiteral("保存"), parent);
    button->setObjectName(QStringLiteral("按钮1"));
    button->setGeometry(674, 517, 40, 24);
    button->setFont(ui::window_font(ui::control_font_size));
    return button;
}

}  // namespace

WindowPanels::WindowPanels(QWidget* parent, EntryForm& form)
    : form_(form),
      welcome_(ui::add_welcome_label(parent, welcome_text(), QRect(101, 166, 600, 184))),
      save_button_(add_save_button(parent)),
      import_panel_(parent, import_panel_layout) {
    // Tab leads from the form's last control to the save button, so the form must be built before
    // this constructor runs.
    QWidget::setTabOrder(form_.last_in_focus_order(), save_button_);
    set_entry_panel_visible(false);
    save_button_->hide();
}

void WindowPanels::show_entry_panel(bool with_save_button) {
    welcome_->hide();
    import_panel_.set_visible(false);
    set_entry_panel_visible(true);
    save_button_->setVisible(with_save_button);
}

void WindowPanels::show_import_panel() {
    welcome_->hide();
    set_entry_panel_visible(false);
    // The save button is a child of parent, not of a group box, so hiding the groups would leave
    // it showing.
    save_button_->hide();
    import_panel_.set_visible(true);
}

void WindowPanels::hide_welcome_and_import_panels() {
    welcome_->hide();
    import_panel_.set_visible(false);
}

void WindowPanels::set_entry_panel_visible(bool visible) {
    for (QGroupBox* group : form_.groups()) group->setVisible(visible);
}

}  // namespace inspection::kgfill
