#include "kgfill/entry_form.h"

#include <QLabel>

#include "common/record/kindergarten_fields.h"
#include "common/record/value_lists.h"
#include "common/ui/fixed_pitch_label.h"
#include "common/ui/window_font.h"

namespace inspection::kgfill {

namespace {

constexpr int form_font_size = 16;
constexpr int unit_font_size = 9;
// Gap between a label and the control right of it.
constexpr int label_gap = 4;

// A one-line caption standing left of its control, its text against the control.
QLabel* add_label_before(QWidget* group, const QString& text, QRect control, int width) {
    auto* label = new QLabel(text, group);
    label->setGeometry(control.x() - label_gap - width, control.y(), width, control.height());
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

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
    build_basic_information(parent, clock);
    build_kindergarten_situation(parent);
    build_staff(parent);
    build_fees_and_others(parent);
    set_focus_order();
}

QGroupBox* EntryForm::add_group(QWidget* parent, const char* name, const QString& title,
                                QRect rect) {
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(QString::fromUtf8(name));
    group->setFont(ui::window_font(form_font_size));
    group->setGeometry(rect);
    return group;
}

QLineEdit* EntryForm::add_box(QWidget* group, int number, QRect rect) {
    auto* box = new QLineEdit(group);
    box->setObjectName(QStringLiteral("编辑框%1").arg(number));
    box->setGeometry(rect);
    boxes_[number] = box;
    return box;
}

QComboBox* EntryForm::add_drop_down(QWidget* group, int number, QRect rect,
                                    const QStringList& items) {
    auto* drop_down = new QComboBox(group);
    drop_down->setObjectName(QStringLiteral("组合框%1").arg(number));
    drop_down->setGeometry(rect);
    drop_down->addItems(items);
    drop_down->setCurrentIndex(-1);
    // Free text, once a load allows it, never becomes a list item.
    drop_down->setInsertPolicy(QComboBox::NoInsert);
    drop_downs_[number] = drop_down;
    return drop_down;
}

void EntryForm::build_basic_information(QWidget* parent, const ui::Clock& clock) {
    QGroupBox* group =
        add_group(parent, "分组框1", QStringLiteral("幼儿园基础信息"), QRect(46, 7, 685, 121));
    groups_.push_back(group);
    const auto left = [](int row) { return QRect(112, 24 + 32 * row, 200, 26); };
    const auto right = [](int row) { return QRect(464, 24 + 32 * row, 200, 26); };

    add_drop_down(group, 1, left(0), form_districts());
    add_label_before(group, QStringLiteral("所属县市区"), left(0), 84);
    founding_date_ = new ui::DateBox(clock, group);
    founding_date_->setObjectName(QStringLiteral("日期框1"));
    founding_date_->setGeometry(right(0));
    add_label_before(group, QStringLiteral("开办时间"), right(0), 100);

    add_box(group, 1, left(1));
    add_label_before(group, QStringLiteral("幼儿园名称"), left(1), 84);
    add_box(group, 3, right(1));
    add_label_before(group, QStringLiteral("办学许可证号"), right(1), 100);

    add_box(group, 2, left(2));
    add_label_before(group, QStringLiteral("幼儿园编码"), left(2), 84);
    // The kindergarten cannot set its own verdict.
    add_drop_down(group, 7, right(2), verdict_items())->setEnabled(false);
    add_label_before(group, QStringLiteral("年检结果"), right(2), 100);
}

void EntryForm::build_kindergarten_situation(QWidget* parent) {
    QGroupBox* group =
        add_group(parent, "分组框2", QStringLiteral("园所基本情况"), QRect(46, 135, 685, 153));
    groups_.push_back(group);
    const auto row_top = [](int row) { return 22 + 32 * row; };
    // Columns of the children by class and of the other counts of children.
    const auto by_class = [&](int row) { return QRect(460, row_top(row), 44, 26); };
    const auto other_counts = [&](int row) { return QRect(630, row_top(row), 48, 26); };
    const auto place_box = [&](int number, QRect rect, const QString& label, int label_width) {
        add_box(group, number, rect);
        add_label_before(group, label, rect, label_width);
    };

    const QRect nature(40, row_top(0), 220, 26);
    add_drop_down(group, 4, nature, kindergarten::nature_items());
    add_label_before(group, QStringLiteral("性质"), nature, 32);
    place_box(4, by_class(0), QStringLiteral("幼儿总数"), 64);
    place_box(11, other_counts(0), QStringLiteral("班级数"), 112);

    const QRect grade(40, row_top(1), 220, 26);
    add_drop_down(group, 6, grade, kindergarten::grade_items());
    add_label_before(group, QStringLiteral("级别"), grade, 32);
    place_box(5, by_class(1), QStringLiteral("大班人数"), 64);
    place_box(8, other_counts(1), QStringLiteral("全园女生数"), 112);

    place_box(36, QRect(114, row_top(2), 70, 26), QStringLiteral("总占地面积(㎡)"), 106);
    place_box(37, QRect(302, row_top(2), 70, 26), QStringLiteral("总建筑面积(㎡)"), 106);
    place_box(6, by_class(2), QStringLiteral("中班人数"), 64);
    place_box(9, other_counts(2), QStringLiteral("享受普惠服务数"), 112);

    place_box(38, QRect(168, row_top(3), 70, 26), QStringLiteral("总户外活动场地（㎡）"), 160);
    place_box(7, by_class(3), QStringLiteral("小班(含托班)人数"), 124);
    place_box(10, other_counts(3), QStringLiteral("进城务工子女数"), 112);
}

void EntryForm::build_staff(QWidget* parent) {
    QGroupBox* group =
        add_group(parent, "分组框3", QStringLiteral("教职工情况"), QRect(46, 294, 384, 274));
    groups_.push_back(group);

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
            add_box(group, row.box, QRect(104, top, 30, 20));
            add_of_which_label(group, text, QRect(6, top, 128, 40), 20);
            top += 40;
        } else {
            add_box(group, row.box, QRect(104, top + 1, 30, 20));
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
    add_box(teachers, 20, QRect(206, top + 2, 30, 20));
    add_column_label(teachers, QStringLiteral("专任教师总数"), QRect(6, top + 2, 198, 20));
    top += 24;
    for (const TeacherRow& row : teacher_rows) {
        add_box(teachers, row.box, QRect(206, top + 8, 30, 20))->setEnabled(row.enabled);
        add_of_which_label(teachers, QString::fromUtf8(row.label), QRect(6, top + 1, 198, 34),
                           form_font_size + 1);
        top += 35;
    }
}

void EntryForm::build_fees_and_others(QWidget* parent) {
    QGroupBox* group =
        add_group(parent, "分组框6", QStringLiteral("收费标准及其他"), QRect(437, 294, 294, 274));
    groups_.push_back(group);
    const auto row_top = [](int row) { return 22 + 34 * row; };
    const auto place_box = [&](int number, QRect rect, const QString& label, int label_width) {
        add_box(group, number, rect);
        add_label_before(group, label, rect, label_width);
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
    add_box(group, 28, QRect(78, row_top(1), 62, 26));
    add_column_label(group, QStringLiteral("生活费"), QRect(148, row_top(1), 48, 26));
    add_unit(QStringLiteral("元/天"), QRect(196, row_top(1), 25, 24));
    add_box(group, 31, QRect(222, row_top(1), 66, 26));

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
