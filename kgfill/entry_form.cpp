#include "kgfill/entry_form.h"

#include <QLabel>

#include "common/record/kindergarten_fields.h"
#include "common/ui/fixed_pitch_label.h"
#include "common/ui/kindergarten_groups.h"
#include "common/ui/panel_parts.h"
#include "common/ui/window_font.h"
#include "common/ui/window_style.h"

namespace inspection::kgfill {

namespace {

constexpr int unit_font_size = 9;

// A one-line caption at the left edge of a column of labels.
QLabel* add_column_label(QWidget* group, const QString& text, QRect rect) {
    auto* label = new QLabel(text, group);
    label->setGeometry(rect);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

// A two-line caption: "其中：" above the text.
QLabel* add_of_which_label(QWidget* group, const QString& text, QRect rect, int pitch) {
    auto* label = new ui::FixedPitchLabel(QStringLiteral("其中：\n") + text, pitch, group);
    label->setGeometry(rect);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// Keyboard order of the edit boxes after the drop-downs of 园所基本情况: group by group; there
// column by column, so that the boxes a check compares have been passed when the box that runs
// the check is left.
constexpr int focus_order_of_boxes[] = {36, 37, 38, 4,  5,  6,  7,  11, 8,  9,  10, 12, 13, 14, 15,
                                        16, 17, 18, 19, 20, 22, 27, 28, 31, 32, 33, 29, 30, 34};

}  // namespace

EntryForm::EntryForm(QWidget* parent, const ui::Clock& clock) {
    founding_date_ = ui::add_kindergarten_groups(controls_, parent, clock,
                                                 {.first_area_box = 36,
                                                  .situation_title = QStringLiteral("园所基本情况"),
                                                  .nature_items = kindergarten::nature_items(),
                                                  .caption_colour = std::nullopt,
                                                  .title_font_size = ui::control_font_size});
    // The kindergarten cannot set its own verdict.
    drop_down(7)->setEnabled(false);
    build_staff(parent);
    build_fees_and_others(parent);
    set_focus_order();
}

QGroupBox* EntryForm::add_group(QWidget* parent, const char* name, const QString& title,
                                QRect rect) {
    QGroupBox* group = ui::add_group(parent, name, title, rect, std::nullopt);
    group->setFont(ui::window_font(ui::control_font_size));
    return group;
}

void EntryForm::build_staff(QWidget* parent) {
    QGroupBox* group =
        add_group(parent, "分组框3", QStringLiteral("教职工情况"), QRect(46, 294, 384, 274));
    controls_.add_window_group(group);

    // Left column: a total, then the part of it "其中：" on the line of its box with the text
    // below, so that the column stays narrow enough for the teachers' group beside it.
    struct Row {
        int box;
        const char* label;
        bool of_which;
    };
    const Row staff_rows[] = {{12, "教职工总数", false},   {13, "财政供给人数", true},
                              {14, "保育员总数", false},   {15, "具有保育资格人数", true},
                              {16, "园长总数", false},     {17, "具有园长资格人数", true},
                              {18, "其他人员总数", false}, {19, "安保人员人数", true}};
    int top = 22;
    for (const Row& row : staff_rows) {
        const QString text = QString::fromUtf8(row.label);
        if (row.of_which) {
            controls_.add_box(group, row.box, QRect(104, top, 30, 20));
            add_of_which_label(group, text, QRect(6, top, 128, 40), 20);
            top += 40;
        } else {
            controls_.add_box(group, row.box, QRect(104, top + 1, 30, 20));
            add_column_label(group, text, QRect(6, top + 1, 96, 20));
            top += 22;
        }
    }

    // The teachers' group: each box beside its label, centred on the two lines of a "其中："
    // label.
    auto* teachers = add_group(group, "分组框5", QStringLiteral("专任教师数及职称结构"),
                               QRect(138, 6, 242, 264));
    struct TeacherRow {
        int box;
        const char* label;
        bool enabled;
    };
    const TeacherRow teacher_rows[] = {
        {21, "具有教师资格证人数", false},       {22, "学前教育相关专业毕业人数", true},
        {23, "中学高级职称人数", false},         {24, "幼教(含小教)高级职称人数", false},
        {25, "幼教(小教)一级及以下人数", false}, {26, "无评职称人数", false}};
    top = 22;
    controls_.add_box(teachers, 20, QRect(206, top + 2, 30, 20));
    add_column_label(teachers, QStringLiteral("专任教师总数"), QRect(6, top + 2, 198, 20));
    top += 24;
    for (const TeacherRow& row : teacher_rows) {
        controls_.add_box(teachers, row.box, QRect(206, top + 8, 30, 20))->setEnabled(row.enabled);
        add_of_which_label(teachers, QString::fromUtf8(row.label), QRect(6, top + 1, 198, 34),
                           ui::control_font_size + 1);
        top += 35;
    }
}

void EntryForm::build_fees_and_others(QWidget* parent) {
    QGroupBox* group =
        add_group(parent, "分组框6", QStringLiteral("收费标准及其他"), QRect(437, 294, 294, 274));
    controls_.add_window_group(group);
    const auto row_top = [](int row) { return 22 + 34 * row; };
    const auto place_box = [&](int number, QRect rect, const QString& label, int label_width) {
        controls_.add_box(group, number, rect);
        ui::add_caption_before(group, label, rect, label_width);
    };
    const auto add_unit = [&](const QString& unit, QRect rect) {
        auto* label = new QLabel(unit, group);
        label->setGeometry(rect);
        label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        label->setFont(ui::window_font(unit_font_size));
    };

    place_box(27, QRect(120, row_top(0), 168, 26), QStringLiteral("批准文号及标准"), 112);

    // Each fee: its caption, the small unit label, then the box.
    add_column_label(group, QStringLiteral("保育费"), QRect(4, row_top(1), 48, 26));
    add_unit(QStringLiteral("元/月"), QRect(52, row_top(1), 25, 24));
    controls_.add_box(group, 28, QRect(78, row_top(1), 62, 26));
    add_column_label(group, QStringLiteral("生活费"), QRect(148, row_top(1), 48, 26));
    add_unit(QStringLiteral("元/天"), QRect(196, row_top(1), 25, 24));
    controls_.add_box(group, 31, QRect(222, row_top(1), 66, 26));

    place_box(32, QRect(72, row_top(2), 38, 26), QStringLiteral("校车数量"), 64);
    place_box(33, QRect(232, row_top(2), 56, 26), QStringLiteral("自购校车乘车费"), 112);

    place_box(29, QRect(72, row_top(3), 216, 26), QStringLiteral("具体地址"), 64);
    place_box(30, QRect(72, row_top(4), 216, 26), QStringLiteral("法人代表"), 64);
    place_box(34, QRect(72, row_top(5), 216, 26), QStringLiteral("联系电话"), 64);
}

void EntryForm::set_focus_order() {
    std::vector<QWidget*> order{district(), founding_date(), box(1),      box(3),
                                box(2),     drop_down(4),    drop_down(6)};
    for (int number : focus_order_of_boxes) order.push_back(box(number));
    for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

}  // namespace inspection::kgfill
