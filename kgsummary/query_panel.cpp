/*
 * Builds the query group box with its prompt, two captioned edit boxes and find button. The
 * widgets are children of the group, which Qt deletes with its parent, so the class holds plain
 * pointers and deletes nothing.
 */
#include "kgsummary/query_panel.h"

#include <QLabel>

#include "common/ui/panel_parts.h"
#include "common/ui/window_font.h"
#include "kgsummary/window_style.h"

namespace inspection::kgsummary {

namespace {

QLineEdit* add_box(QWidget* group, int number, QRect rect, const QString& caption) {
    QLineEdit* box = ui::add_edit_box(group, number, rect);
    // The captions beside the boxes keep the window's font.
    ui::add_label_before(group, caption, rect, 72);
    return box;
}

}  // namespace

QueryPanel::QueryPanel(QWidget* parent)
    : group_(ui::add_group(parent, "分组框7", QStringLiteral("幼儿园查询"),
                           QRect(250, 195, 288, 176), ui::query_caption_colour)) {
    auto* prompt = new QLabel(QStringLiteral("请输入需查询幼儿园名字或编码"), group_);
    prompt->setGeometry(24, 32, 232, 24);
    prompt->setFont(ui::window_font(ui::control_font_size));
    // Without this the prompt would take on the group's caption colour through the palette.
    ui::keep_window_text_colour(prompt);
    name_box_ = add_box(group_, 36, QRect(100, 70, 88, 32), QStringLiteral("幼儿园名称"));
    code_box_ = add_box(group_, 37, QRect(100, 112, 88, 32), QStringLiteral("幼儿园编码"));
    find_button_ = ui::add_find_button(group_, "按钮1", QRect(216, 84, 48, 32));
    // Children follow their group's visibility, so showing the group alone brings up the whole
    // panel.
    group_->hide();
}

}  // namespace inspection::kgsummary
