#include "pssummary/record_panel.h"

#include <QEvent>

#include "common/record/preschool_fields.h"
#include "common/record/value_lists.h"
#include "common/ui/panel_parts.h"
#include "common/ui/window_font.h"
#include "common/ui/window_style.h"

namespace inspection::pssummary {

namespace {

constexpr int progress_font_size = 20;
constexpr int unit_font_size = 12;

// Qt clips every child to its parent, so a child of a group cannot be drawn beyond the group's
// edges, as 标签42 of 分组框2 must be. Such a child lies instead on a carrier placed on the window
// at the same absolute place, which shows exactly while the group does: the child keeps its own
// shown state, as the commands set it, and is seen only together with its group, as a child of the
// group would be. The carrier lets the mouse through to what lies beneath.
class Overhang : public QObject {
public:
    Overhang(QWidget* group, QRect rect_in_group)
        : QObject(group), group_(group), carrier_(new QWidget(group->parentWidget())) {
        carrier_->setGeometry(
            QRect(group->geometry().topLeft() + rect_in_group.topLeft(), rect_in_group.size()));
        carrier_->setAttribute(Qt::WA_TransparentForMouseEvents);
        follow_group();
        group->installEventFilter(this);
    }

    QWidget* carrier() const { return carrier_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // ShowToParent and HideToParent come with every show() and hide() of the group, also
        // while the window itself is not shown yet.
        if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) {
            follow_group();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void follow_group() {
        carrier_->setVisible(!group_->isHidden());
        // Over the group it stands above, 分组框1.
        carrier_->raise();
    }

    QWidget* group_;
    QWidget* carrier_;
};

// A caption in 宋体 at the controls' size, as most captions are.
QLabel* add_caption(QWidget* group, const char* name, const char* text, QRect rect) {
    return ui::add_caption(group, name, QString::fromUtf8(text), rect);
}

// A unit after a caption, such as "(m2)", small and in the system's face.
void add_unit(QWidget* group, const char* name, const char* text, QRect rect) {
    add_caption(group, name, text, rect)->setFont(ui::system_font(unit_font_size));
}

QPushButton* add_button(QWidget* group, const char* name, const char* text, QRect rect) {
    auto* button = new QPushButton(QString::fromUtf8(text), group);
    button->setObjectName(QString::fromUtf8(name));
    button->setGeometry(rect);
    return button;
}

}  // namespace

RecordPanel::RecordPanel(QWidget* parent, const ui::Clock& clock) {
    build_basic_information(parent, clock);
    build_size(parent);
    build_resources(parent);
    // Nothing fills or stores 属地, 取得办班许可证 and the resources boxes 编辑框12 to 编辑框14;
    // they stay empty or unselected. The verdict box 组合框4 waits for 年检操作 or 查询数据.
    for (int number : {2, 3, 4}) drop_down(number)->setEnabled(false);
    for (int number : {12, 13, 14}) box(number)->setEnabled(false);
    save_button_->hide();
    for (QGroupBox* group : groups()) group->hide();
}

void RecordPanel::build_basic_information(QWidget* parent, const ui::Clock& clock) {
    QGroupBox* group = ui::add_group(parent, "分组框1", QStringLiteral("学前班基础信息"),
                                     QRect(46, 7, 685, 121), ui::record_caption_colour);
    controls_.add_window_group(group);
    add_caption(group, "标签1", "所属县市区", QRect(14, 26, 99, 24));
    controls_.add_drop_down(group, 1, QRect(133, 26, 171, 24), form_districts());
    add_caption(group, "标签2", "学前班名称", QRect(14, 57, 99, 24));
    controls_.add_box(group, 1, QRect(133, 57, 171, 24));
    add_caption(group, "标签3", "属地", QRect(15, 91, 90, 24));
    controls_.add_drop_down(group, 2, QRect(132, 91, 171, 24), locality_items());

    add_caption(group, "标签4", "开办时间", QRect(375, 26, 99, 24));
    opening_date_ = new ui::DateBox(clock, group);
    opening_date_->setObjectName(QStringLiteral("日期框1"));
    opening_date_->setGeometry(498, 25, 171, 24);
    opening_date_->setFont(ui::window_font(ui::control_font_size));
    add_caption(group, "标签5", "取得办班许可证", QRect(375, 57, 115, 24));
    controls_.add_drop_down(group, 3, QRect(497, 56, 171, 24), preschool::licence_items());
    add_caption(group, "标签6", "年检结果", QRect(375, 88, 99, 24));
    controls_.add_drop_down(group, 4, QRect(498, 88, 171, 24), verdict_items());
}

void RecordPanel::build_size(QWidget* parent) {
    QGroupBox* group = ui::add_group(parent, "分组框2", QStringLiteral("学前班规模"),
                                     QRect(46, 135, 685, 185), ui::record_caption_colour);
    controls_.add_window_group(group);
    add_caption(group, "标签18", "班级数", QRect(19, 20, 57, 24));
    controls_.add_box(group, 2, QRect(145, 20, ui::figure_box_width, 24));
    add_caption(group, "标签8", "幼儿总数", QRect(19, 52, 100, 24));
    controls_.add_box(group, 3, QRect(145, 52, ui::figure_box_width, 24));
    add_caption(group, "标签15", "其中：女生数", QRect(19, 87, 106, 24));
    controls_.add_box(group, 4, QRect(145, 87, ui::figure_box_width, 24));
    add_caption(group, "标签16", "享受普惠服务数", QRect(19, 119, 121, 24));
    controls_.add_box(group, 5, QRect(145, 119, ui::figure_box_width, 24));
    add_caption(group, "标签17", "进城务工子女数", QRect(19, 151, 119, 24));
    controls_.add_box(group, 6, QRect(145, 151, ui::figure_box_width, 24));

    add_caption(group, "标签7", "教职工总数", QRect(380, 20, 143, 24));
    controls_.add_box(group, 7, QRect(576, 20, ui::figure_box_width, 24));
    add_caption(group, "标签9", "专任教师数", QRect(380, 57, 92, 24));
    controls_.add_box(group, 8, QRect(576, 52, ui::figure_box_width, 24));
    add_caption(group, "标签10", "其中：具有教师资格证数", QRect(380, 87, 178, 30));
    controls_.add_box(group, 9, QRect(576, 87, ui::figure_box_width, 24));
    add_caption(group, "标签11", "保育员数", QRect(380, 119, 151, 30));
    controls_.add_box(group, 10, QRect(576, 119, ui::figure_box_width, 24));
    add_caption(group, "标签12", "其中：具有保育员资格证数", QRect(380, 151, 193, 30));
    controls_.add_box(group, 11, QRect(576, 151, ui::figure_box_width, 24));

    const QRect progress(218, -87, 328, 40);
    auto* overhang = new Overhang(group, progress);
    progress_label_ = add_caption(overhang->carrier(), "标签42", "请稍后，系统在努力导出数据......",
                                  QRect({}, progress.size()));
    progress_label_->setFont(ui::window_font(progress_font_size));
    progress_label_->hide();
}

void RecordPanel::build_resources(QWidget* parent) {
    QGroupBox* group = ui::add_group(parent, "分组框6", QStringLiteral("占用资源情况"),
                                     QRect(47, 333, 685, 147), ui::record_caption_colour);
    controls_.add_window_group(group);
    add_caption(group, "标签38", "占地面积", QRect(20, 26, 70, 24));
    add_unit(group, "标签45", "(m2)", QRect(86, 30, 26, 16));
    controls_.add_box(group, 12, QRect(146, 26, ui::figure_box_width, 24));
    add_caption(group, "标签40", "占用教师数", QRect(230, 26, 80, 24));
    add_unit(group, "标签14", "(人)", QRect(315, 32, 26, 16));
    controls_.add_box(group, 14, QRect(347, 26, ui::figure_box_width, 24));
    add_caption(group, "标签39", "占用教室", QRect(20, 65, 70, 24));
    add_unit(group, "标签13", "(间)", QRect(87, 70, 26, 16));
    controls_.add_box(group, 13, QRect(146, 65, ui::figure_box_width, 24));
    add_caption(group, "标签35", "保育费", QRect(230, 65, 46, 24));
    add_unit(group, "标签43", "(元/生学期)", QRect(279, 68, 64, 16));
    controls_.add_box(group, 15, QRect(348, 65, ui::figure_box_width, 24));
    add_caption(group, "标签37", "法人代表", QRect(442, 25, 70, 24));
    controls_.add_box(group, 16, QRect(525, 25, 143, 24));
    add_caption(group, "标签41", "联系电话", QRect(442, 64, 70, 24));
    controls_.add_box(group, 17, QRect(525, 64, 95, 24));

    previous_button_ = add_button(group, "按钮4", "上一个", QRect(486, 100, 48, 32));
    next_button_ = add_button(group, "按钮5", "下一个", QRect(547, 100, 48, 32));
    save_button_ = add_button(group, "按钮6", "保  存", QRect(611, 99, 48, 32));
}

}  // namespace inspection::pssummary
