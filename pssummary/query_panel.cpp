#include "pssummary/query_panel.h"

#include <QLabel>

#include "common/ui/panel_parts.h"
#include "common/ui/window_font.h"
#include "common/ui/window_style.h"

namespace inspection::pssummary {

QueryPanel::QueryPanel(QWidget* parent)
    : group_(ui::add_group(parent, "分组框7", QStringLiteral("学前班查询"),
                           QRect(234, 157, 288, 147), ui::query_caption_colour)) {
    ui::add_caption(group_, "标签20", QStringLiteral("请输入需查询幼儿园名字或编码"),
                    QRect(24, 32, 232, 24));
    // The caption beside the box keeps the window's font: a font that sets nothing inherits it.
    ui::add_caption(group_, "标签19", QStringLiteral("幼儿园名称"), QRect(24, 86, 64, 24))
        ->setFont(QFont());
    name_box_ = ui::add_edit_box(group_, 36, QRect(100, 86, 88, 32));
    find_button_ = ui::add_find_button(group_, "按钮3", QRect(216, 84, 48, 32));
    group_->hide();
}

}  // namespace inspection::pssummary
