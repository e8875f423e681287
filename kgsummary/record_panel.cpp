#include "kgsummary/record_panel.h"

#include <QLabel>

#include "common/record/value_lists.h"
#include "common/ui/fixed_pitch_label.h"
#include "common/ui/kindergarten_groups.h"
#include "common/ui/panel_parts.h"
#include "common/ui/window_font.h"
#include "common/ui/window_style.h"
#include "kgsummary/window_style.h"

namespace inspection::kgsummary {

namespace {

// The step and confirm buttons in the bottom row of 分组框6.
constexpr int buttons_top = 234;
constexpr QSize button_size(48, 32);
constexpr int next_left = 46;
constexpr int previous_left = 116;
constexpr int confirm_left = 186;

// Line pitch of the two-line "其中：" captions.
constexpr int of_which_pitch = small_font_size + 2;
// Where the captions of a column of counts start, and their gap to the boxes.
constexpr int column_left = 6;
constexpr int column_gap = 4;

// A one-line caption at the left edge of a column of labels.
QLabel* add_column_label(QWidget* group, const QString& text, QRect rect) {
    auto* label = new QLabel(text, group);
    label->setGeometry(rect);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setFont(ui::window_font(ui::control_font_size));
    ui::keep_window_text_colour(label);
    return label;
}

// A two-line caption in small type: "其中：" above the text.
QLabel* add_of_which_label(QWidget* group, const QString& text, QPoint corner, int width) {
    auto* label = new ui::FixedPitchLabel(QStringLiteral("其中：\n") + text, of_which_pitch, group);
    label->setGeometry(QRect(corner, QSize(width, 2 * of_which_pitch)));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFont(ui::window_font(small_font_size));
    ui::keep_window_text_colour(label);
    return label;
}

QPushButton* add_button(QWidget* group, const char* name, const QString& text, int left) {
    auto* button = new QPushButton(text, group);
    button->setObjectName(QString::fromUtf8(name));
    button->setGeometry(QRect(QPoint(left, buttons_top), button_size));
    return button;
}

// A column of counts: one-line rows of a total, two-line rows of a part of it with the box
// beside the middle of the caption.
struct CountRow {
    int box;
    const char* label;
    bool of_which;
};

}  // namespace

RecordPanel::RecordPanel(QWidget* parent, const ui::Clock& clock) {
    founding_date_ = ui::add_kindergarten_groups(controls_, parent, clock,
                                                 {.first_area_box = 38,
                                                  .situation_title = QStringLiteral("院所基本情况"),
                                                  .nature_items = locality_items(),
                                                  .caption_colour = ui::record_caption_colour,
                                                  .title_font_size = ui::window_default_font_size});
    build_staff(parent);
    build_fees_and_others(parent);
    // Three of the teachers' counts and the three areas stay disabled from the start; the
    // displays disable the other boxes as well and enable none.
    for (int number : {21, 23, 24, 25, 38, 39, 40}) box(number)->setEnabled(false);
    set_focus_order();
    confirm_button_->hide();
    for (QGroupBox* group : groups()) group->hide();
}

void RecordPanel::place_step_buttons() {
    next_button_->move(next_left, next_button_->y());
    previous_button_->move(previous_left, previous_button_->y());
}

void RecordPanel::build_staff(QWidget* parent) {
    QGroupBox* group = ui::add_group(parent, "分组框3", QStringLiteral("教职工情况"),
                                     QRect(46, 294, 420, 274), ui::record_caption_colour);
    controls_.add_window_group(group);
    // Lays a column of rows from the top down: captions from the left edge, boxes of figures at
    // box_left.
    const auto add_rows = [&](QWidget* column, std::initializer_list<CountRow> rows, int box_left) {
        constexpr int box_width = ui::figure_box_width;
        const int caption_width = box_left - column_gap - column_left;
        int top = 20;
        for (const CountRow& row : rows) {
            const QString text = QString::fromUtf8(row.label);
            if (row.of_which) {
                add_of_which_label(column, text, QPoint(column_left, top), caption_width);
                controls_.add_box(column, row.box, QRect(box_left, top + 2, box_width, 24));
                top += 2 * of_which_pitch + 4;
            } else {
                add_column_label(column, text, QRect(column_left, top, caption_width, 24));
                controls_.add_box(column, row.box, QRect(box_left, top, box_width, 24));
                top += 28;
            }
        }
    };
    add_rows(group,
             {{12, "教职工总数", false},
              {13, "财政供给人数", true},
              {14, "保育员总数", false},
              {15, "具有保育资格人数", true},
              {16, "园长总数", false},
              {17, "具有园长资格人数", true},
              {18, "其他人员总数", false},
              {19, "安保人员人数", true}},
             106);

    auto* teachers = ui::add_group(group, "分组框5", QStringLiteral("专任教师数及职称结构"),
                                   QRect(176, 10, 236, 248), ui::record_caption_colour);
    add_rows(teachers,
             {{20, "专任教师总数", false},
              {22, "持幼教教师资格证人数", true},
              {21, "具有教师资格证人数", true},
              {23, "中学高级职称人数", true},
              {24, "幼教（含小教）高级职称人数", true},
              {25, "幼教(含小教)一级及以下人数", true},
              {26, "无评职称人数", true}},
             164);
}

void RecordPanel::build_fees_and_others(QWidget* parent) {
    QGroupBox* group = ui::add_group(parent, "分组框6", QStringLiteral("收费标准及其他"),
                                     QRect(473, 294, 258, 274), ui::record_caption_colour);
    controls_.add_window_group(group);
    // Seven rows above the buttons: the number of school buses takes a row of its own, its box
    // as wide as every box of figures.
    const auto row_top = [](int row) { return 20 + 30 * row; };
    const auto place_box = [&](int number, QRect rect, const QString& label, int label_width) {
        controls_.add_box(group, number, rect);
        ui::add_caption_before(group, label, rect, label_width);
    };

    place_box(27, QRect(120, row_top(0), 132, 26), QStringLiteral("批准文号及标准"), 112);
    place_box(28, QRect(56, row_top(1), 68, 26), QStringLiteral("保育费"), 48);
    place_box(31, QRect(184, row_top(1), 68, 26), QStringLiteral("生活费"), 48);
    place_box(32, QRect(72, row_top(2), ui::figure_box_width, 26), QStringLiteral("校车数量"), 64);
    place_box(33, QRect(120, row_top(3), 68, 26), QStringLiteral("自购校车乘车费"), 112);
    place_box(29, QRect(72, row_top(4), 180, 26), QStringLiteral("具体地址"), 64);
    place_box(30, QRect(72, row_top(5), 180, 26), QStringLiteral("法人代表"), 64);
    place_box(34, QRect(72, row_top(6), 180, 26), QStringLiteral("联系电话"), 64);

    next_button_ = add_button(group, "按钮3", QStringLiteral("下一个"), next_left);
    previous_button_ = add_button(group, "按钮4", QStringLiteral("上一个"), previous_left);
    previous_button_->setFont(ui::window_font(small_font_size));
    confirm_button_ = add_button(group, "按钮5", QStringLiteral("确  认"), confirm_left);
}

void RecordPanel::set_focus_order() {
    // Group by group, each row by row and left to right, then the buttons.
    std::vector<QWidget*> order{drop_down(1), founding_date(), box(1),       box(3),
                                box(2),       drop_down(7),    drop_down(4), box(4),
                                box(11),      drop_down(6),    box(5),       box(8)};
    for (int number : {38, 39, 6,  9,  40, 7,  10, 12, 13, 14, 15, 16, 17, 18, 19,
                       20, 22, 21, 23, 24, 25, 26, 27, 28, 31, 32, 33, 29, 30, 34}) {
        order.push_back(box(number));
    }
    order.insert(order.end(), {next_button_, previous_button_, confirm_button_});
    for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

}  // namespace inspection::kgsummary
