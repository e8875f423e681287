#include "kgfill/window_panels.h"

#include "kgfill/fixed_pitch_label.h"
#include "kgfill/window_font.h"

namespace inspection::kgfill {

namespace {

constexpr int welcome_font_size = 35;
constexpr int import_font_size = 19;
constexpr int form_font_size = 16;

QString welcome_text() {
    return QString(13, QLatin1Char(' ')) + QStringLiteral("欢迎使用\n\n") +
           QStringLiteral("青岚市教育局幼儿园年检填报汇总系统\n") + QString(13, QLatin1Char(' ')) +
           QLatin1Char('\n') + QString(12, QLatin1Char(' ')) + QStringLiteral("幼儿园专版\n");
}

template <typename Control>
Control* place(Control* control, const char* name, QRect rect, int font_size) {
    control->setObjectName(QString::fromUtf8(name));
    control->setGeometry(rect);
    control->setFont(window_font(font_size));
    return control;
}

}  // namespace

WindowPanels::WindowPanels(QWidget* parent, EntryForm& form)
    : form_(form),
      welcome_(place(new FixedPitchLabel(welcome_text(), welcome_font_size + 1, parent), "标签44",
                     QRect(101, 166, 600, 184), welcome_font_size)),
      save_button_(place(new QPushButton(QStringLiteral("保存"), parent), "按钮1",
                         QRect(674, 517, 40, 24), form_font_size)),
      import_prompt_(place(new QLabel(QStringLiteral("请选择导入的数据文件"), parent), "标签46",
                           QRect(113, 164, 204, 32), import_font_size)),
      import_path_(
          place(new QLineEdit(parent), "编辑框35", QRect(112, 261, 456, 37), import_font_size)),
      choose_button_(place(new QPushButton(QStringLiteral("选择确定"), parent), "按钮2",
                           QRect(576, 263, 107, 35), import_font_size)) {
    welcome_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QWidget::setTabOrder(form_.last_in_focus_order(), save_button_);
    set_entry_panel_visible(false);
    save_button_->hide();
    set_import_panel_visible(false);
}

void WindowPanels::show_entry_panel(bool with_save_button) {
    welcome_->hide();
    set_import_panel_visible(false);
    set_entry_panel_visible(true);
    save_button_->setVisible(with_save_button);
}

void WindowPanels::show_import_panel() {
    welcome_->hide();
    set_entry_panel_visible(false);
    save_button_->hide();
    set_import_panel_visible(true);
}

void WindowPanels::hide_welcome_and_import_panels() {
    welcome_->hide();
    set_import_panel_visible(false);
}

void WindowPanels::set_entry_panel_visible(bool visible) {
    for (QGroupBox* group : form_.groups()) group->setVisible(visible);
}

void WindowPanels::set_import_panel_visible(bool visible) {
    import_prompt_->setVisible(visible);
    import_path_->setVisible(visible);
    choose_button_->setVisible(visible);
}

}  // namespace inspection::kgfill
