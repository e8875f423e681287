#include "common/ui/kindergarten_groups.h"

#include "common/record/kindergarten_fields.h"
#include "common/record/value_lists.h"
#include "common/ui/panel_parts.h"
#include "common/ui/window_font.h"
#include "common/ui/window_style.h"

namespace inspection::ui {

namespace {

QGroupBox* add_window_group(PanelControls& controls, QWidget* parent, const char* name,
                            const QString& title, QRect rect,
                            const KindergartenGroupsStyle& style) {
    QGroupBox* group = add_group(parent, name, title, rect, style.caption_colour);
    // Child widgets inherit this font, so each control and caption added later sets its own to
    // keep the title's size from reaching it.
    group->setFont(window_font(style.title_font_size));
    controls.add_window_group(group);
    return group;
}

DateBox* add_basic_information(PanelControls& controls, QWidget* parent, const Clock& clock,
                               const KindergartenGroupsStyle& style) {
    QGroupBox* group =
        add_window_group(controls, parent, "分组框1", QStringLiteral("幼儿园基础信息"),
                         QRect(46, 7, 685, 121), style);
    // Row 1 starts at y = 24 + 32 = 56, and row 2 ends at 24 + 64 + 26 = 114, inside the group's
    // height of 121.
    const auto left = [](int row) { return QRect(112, 24 + 32 * row, 200, 26); };
    const auto right = [](int row) { return QRect(464, 24 + 32 * row, 200, 26); };

    controls.add_drop_down(group, 1, left(0), form_districts());
    add_caption_before(group, QStringLiteral("所属县市区"), left(0), 84);
    auto* founding_date = new DateBox(clock, group);
    founding_date->setObjectName(QStringLiteral("日期框1"));
    founding_date->setGeometry(right(0));
    founding_date->setFont(window_font(control_font_size));
    add_caption_before(group, QStringLiteral("开办时间"), right(0), 100);

    controls.add_box(group, 1, left(1));
    add_caption_before(group, QStringLiteral("幼儿园名称"), left(1), 84);
    controls.add_box(group, 3, right(1));
    add_caption_before(group, QStringLiteral("办学许可证号"), right(1), 100);

    controls.add_box(group, 2, left(2));
    add_caption_before(group, QStringLiteral("幼儿园编码"), left(2), 84);
    controls.add_drop_down(group, 7, right(2), verdict_items());
    add_caption_before(group, QStringLiteral("年检结果"), right(2), 100);
    return founding_date;
}

void add_kindergarten_situation(PanelControls& controls, QWidget* parent,
                                const KindergartenGroupsStyle& style) {
    QGroupBox* group = add_window_group(controls, parent, "分组框2", style.situation_title,
                                        QRect(46, 135, 685, 153), style);
    const auto row_top = [](int row) { return 22 + 32 * row; };
    const auto figures = [&](int left, int row) {
        return QRect(left, row_top(row), figure_box_width, 26);
    };
    // Columns of the children by class and of the other counts of children.
    const auto by_class = [&](int row) { return figures(428, row); };
    const auto other_counts = [&](int row) { return figures(614, row); };
    const auto place_box = [&](int number, QRect rect, const QString& label, int label_width) {
        controls.add_box(group, number, rect);
        add_caption_before(group, label, rect, label_width);
    };
    const int area = style.first_area_box;

    const QRect nature(40, row_top(0), 220, 26);
    controls.add_drop_down(group, 4, nature, style.nature_items);
    add_caption_before(group, QStringLiteral("性质"), nature, 32);
    place_box(4, by_class(0), QStringLiteral("幼儿总数"), 64);
    place_box(11, other_counts(0), QStringLiteral("班级数"), 112);

    const QRect grade(40, row_top(1), 220, 26);
    controls.add_drop_down(group, 6, grade, kindergarten::grade_items());
    add_caption_before(group, QStringLiteral("级别"), grade, 32);
    place_box(5, by_class(1), QStringLiteral("大班人数"), 64);
    place_box(8, other_counts(1), QStringLiteral("全园女生数"), 112);

    place_box(area, figures(114, 2), QStringLiteral("总占地面积(㎡)"), 106);
    place_box(area + 1, figures(292, 2), QStringLiteral("总建筑面积(㎡)"), 106);
    place_box(6, by_class(2), QStringLiteral("中班人数"), 64);
    place_box(9, other_counts(2), QStringLiteral("享受普惠服务数"), 112);

    place_box(area + 2, figures(168, 3), QStringLiteral("总户外活动场地（㎡）"), 160);
    place_box(7, by_class(3), QStringLiteral("小班(含托班)人数"), 124);
    place_box(10, other_counts(3), QStringLiteral("进城务工子女数"), 112);
}

}  // namespace

DateBox* add_kindergarten_groups(PanelControls& controls, QWidget* parent, const Clock& clock,
                                 const KindergartenGroupsStyle& style) {
    DateBox* founding_date = add_basic_information(controls, parent, clock, style);
    add_kindergarten_situation(controls, parent, style);
    return founding_date;
}

}  // namespace inspection::ui
