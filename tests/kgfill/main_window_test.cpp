// The window of kgfill as it starts: caption, place, fonts, controls, menus, keyboard order, and
// which panel each command shows.
#include <gmock/gmock.h>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "bureau_windows/window_layout.h"
#include "kgfill_window_fixture.h"

namespace inspection::kgfill {
namespace {

using bureau_windows::caption_lines;
using bureau_windows::vertically_overlap;
using ::testing::ElementsAreArray;
using ::testing::UnorderedElementsAreArray;

// The font test compares this list with families() as a whole, so the order of the fallbacks
// counts as well as the names.
const QStringList font_families{QStringLiteral("宋体"), QStringLiteral("SimSun"),
                                QStringLiteral("Noto Sans CJK SC"),
                                QStringLiteral("WenQuanYi Zen Hei")};

// Keeps the order of the labels and any repeated text, so a caption that stands twice in a group
// comes out twice.
QStringList texts_of(const std::vector<QLabel*>& labels) {
    QStringList texts;
    for (const QLabel* label : labels) texts << label->text();
    return texts;
}

// Labels lying directly in a group box.
std::vector<QLabel*> labels_in(QWidget& group) {
    // The search must not go deeper: 分组框5 lies inside 分组框3, and its captions would otherwise count
    // as captions of 分组框3 and break the exact comparison in the layout test.
    const QList<QLabel*> found = group.findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    return {found.begin(), found.end()};
}

// The text must match in full, with the line break of a "其中：" caption included. The result is null
// when no label of the group has it; labels of a nested group are not looked at.
QLabel* label_with_text(QWidget& group, const QString& text) {
    for (QLabel* label : labels_in(group)) {
        if (label->text() == text) return label;
    }
    return nullptr;
}

TEST_F(KgfillWindowTest, StandsAtItsPlaceWithItsCaption) {
    // geometry() leaves out the window frame, so 782 by 635 is the size of the area inside it.
    EXPECT_EQ(window_.geometry(), QRect(50, 50, 782, 635));
    // The nine spaces belong to the expected start. Together with the last check, that the rest
    // does not begin with a space, this fixes their number: eight fail here, ten fail there.
    const QString start =
        QStringLiteral("青岚市教育局幼儿园年检填报汇总系统Ver1.0") + QString(9, u' ');
    const QString caption = window_.windowTitle();
    // Stops the test on a mismatch, because cutting off start.size() characters below has a
    // meaning only when the caption really begins with them.
    ASSERT_TRUE(caption.startsWith(start)) << caption.toStdString();
    const QString contact = caption.mid(start.size());
    EXPECT_FALSE(contact.trimmed().isEmpty());
    EXPECT_FALSE(contact.startsWith(u' ')) << "exactly nine spaces before the contact line";
}

// One expected control. A null caption means the text is not compared in the loop, while an empty
// one demands that the control shows no text.
struct WindowControl {
    const char* name;
    const char* kind;
    QRect rect;
    const char* caption;
    bool shown_at_start;
};

TEST_F(KgfillWindowTest, PlacesTheControlsOfTheWindowInTheirStartState) {
    // The rectangles are x, y, width and height within the parent, so 按钮1 at {674, 517, 40, 24}
    // covers x 674 to 713 and y 517 to 540.
    const WindowControl controls[] = {
        {"标签44", "QLabel", {101, 166, 600, 184}, nullptr, true},
        {"分组框1", "QGroupBox", {46, 7, 685, 121}, "幼儿园基础信息", false},
        {"分组框2", "QGroupBox", {46, 135, 685, 153}, "园所基本情况", false},
        {"分组框3", "QGroupBox", {46, 294, 384, 274}, "教职工情况", false},
        {"分组框6", "QGroupBox", {437, 294, 294, 274}, "收费标准及其他", false},
        {"按钮1", "QPushButton", {674, 517, 40, 24}, "保存", false},
        {"标签46", "QLabel", {113, 164, 204, 32}, "请选择导入的数据文件", false},
        {"编辑框35", "QLineEdit", {112, 261, 456, 37}, "", false},
        {"按钮2", "QPushButton", {576, 263, 107, 35}, "选择确定", false},
    };
    for (const WindowControl& expected : controls) {
        SCOPED_TRACE(expected.name);
        QWidget& widget = control(QString::fromUtf8(expected.name));
        // inherits() also accepts a subclass of the named Qt class.
        EXPECT_TRUE(widget.inherits(expected.kind));
        EXPECT_EQ(widget.parentWidget(), bureau_windows::surface_of(window_));
        EXPECT_EQ(widget.geometry(), expected.rect);
        // isVisible() is true only if the parents show too. The fixture has already shown the
        // window, so false here speaks of the control or its panel and not of an unopened window.
        EXPECT_EQ(widget.isVisible(), expected.shown_at_start);
        if (!expected.caption) continue;
        const QString caption = QString::fromUtf8(expected.caption);
        // The four kinds exclude each other, so one cast at most fills this in. A control of none
        // of these kinds would leave it empty and match an empty caption, but the kind check above
        // has failed by then.
        QString shown;
        if (auto* group = qobject_cast<QGroupBox*>(&widget)) shown = group->title();
        if (auto* button = qobject_cast<QPushButton*>(&widget)) shown = button->text();
        if (auto* label = qobject_cast<QLabel*>(&widget)) shown = label->text();
        if (auto* edit = qobject_cast<QLineEdit*>(&widget)) shown = edit->text();
        EXPECT_EQ(shown, caption);
    }
    EXPECT_EQ(control<QLabel>(QStringLiteral("标签44")).text(),
              QString(13, u' ') +
                  QStringLiteral("欢迎使用\n\n青岚市教育局幼儿园年检填报汇总系统\n") +
                  QString(13, u' ') + QStringLiteral("\n") + QString(12, u' ') +
                  QStringLiteral("幼儿园专版\n"));
    // 分组框5 cannot stand in the table above, where the parent of each entry must be the surface: it
    // lies inside 分组框3.
    auto& teachers = control<QGroupBox>(QStringLiteral("分组框5"));
    EXPECT_EQ(teachers.title(), QStringLiteral("专任教师数及职称结构"));
    EXPECT_EQ(teachers.parentWidget(), &control(QStringLiteral("分组框3")));
}

TEST_F(KgfillWindowTest, GivesEveryControlItsFont) {
    // Sizes in pixels for the controls that differ from the usual 16. A font set in points would
    // fail too, since pixelSize() then returns -1.
    std::map<QString, int> special_sizes{{QStringLiteral("标签44"), 35},
                                         {QStringLiteral("标签46"), 19},
                                         {QStringLiteral("编辑框35"), 19},
                                         {QStringLiteral("按钮2"), 19}};
    int unit_labels = 0;
    // The search goes through all levels, so it reaches the controls in nested groups and also the
    // line edit that Qt keeps inside the date box.
    for (QWidget* widget : window_.centralWidget()->findChildren<QWidget*>()) {
        // Passes over containers, scroll bars and other helpers, whose fonts the test does not
        // fix.
        if (!widget->inherits("QLabel") && !widget->inherits("QLineEdit") &&
            !widget->inherits("QComboBox") && !widget->inherits("QDateEdit") &&
            !widget->inherits("QGroupBox") && !widget->inherits("QPushButton")) {
            continue;
        }
        const QString name = widget->objectName();
        SCOPED_TRACE(name.toStdString());
        int size = 16;
        // The count comes first because operator[] on a missing name would insert it with size 0.
        if (special_sizes.count(name)) size = special_sizes[name];
        // The two unit labels are known by their text and not by their name, and their 9 pixels
        // replace whatever size was chosen above.
        if (auto* label = qobject_cast<QLabel*>(widget);
            label && (label->text() == QStringLiteral("元/月") ||
                      label->text() == QStringLiteral("元/天"))) {
            size = 9;
            ++unit_labels;
        }
        EXPECT_EQ(widget->font().pixelSize(), size);
        EXPECT_EQ(widget->font().families(), font_families);
    }
    // Shows that both units were met, so the rule of 9 pixels was not passed over because a label
    // was missing or worded differently.
    EXPECT_EQ(unit_labels, 2);
}

// A row of a group: pairs of caption and control, left to right.
using Row = std::vector<std::pair<const char*, const char*>>;

// The rows of one group from top to bottom. The texts are those of the labels, character for
// character, and the names are object names.
struct GroupLayout {
    const char* group;
    std::vector<Row> rows;
};

// The form as two tests expect it, built at the first call and shared. A new box with its caption
// needs a row here, or the comparison of all captions fails. Texts must match to the bracket:
// 总占地面积(㎡) has narrow ones, 总户外活动场地（㎡） wide ones. The units of the fees have no box of their own
// and are left out; the layout test adds them itself.
const std::vector<GroupLayout>& entry_layout() {
    static const std::vector<GroupLayout> layout{
        {"分组框1",
         {{{"所属县市区", "组合框1"}, {"开办时间", "日期框1"}},
          {{"幼儿园名称", "编辑框1"}, {"办学许可证号", "编辑框3"}},
          {{"幼儿园编码", "编辑框2"}, {"年检结果", "组合框7"}}}},
        {"分组框2",
         {{{"性质", "组合框4"}, {"幼儿总数", "编辑框4"}, {"班级数", "编辑框11"}},
          {{"级别", "组合框6"}, {"大班人数", "编辑框5"}, {"全园女生数", "编辑框8"}},
          {{"总占地面积(㎡)", "编辑框36"},
           {"总建筑面积(㎡)", "编辑框37"},
           {"中班人数", "编辑框6"},
           {"享受普惠服务数", "编辑框9"}},
          {{"总户外活动场地（㎡）", "编辑框38"},
           {"小班(含托班)人数", "编辑框7"},
           {"进城务工子女数", "编辑框10"}}}},
        {"分组框3",
         {{{"教职工总数", "编辑框12"}},
          {{"其中：\n财政供给人数", "编辑框13"}},
          {{"保育员总数", "编辑框14"}},
          {{"其中：\n具有保育资格人数", "编辑框15"}},
          {{"园长总数", "编辑框16"}},
          {{"其中：\n具有园长资格人数", "编辑框17"}},
          {{"其他人员总数", "编辑框18"}},
          {{"其中：\n安保人员人数", "编辑框19"}}}},
        {"分组框5",
         {{{"专任教师总数", "编辑框20"}},
          {{"其中：\n具有教师资格证人数", "编辑框21"}},
          {{"其中：\n学前教育相关专业毕业人数", "编辑框22"}},
          {{"其中：\n中学高级职称人数", "编辑框23"}},
          {{"其中：\n幼教(含小教)高级职称人数", "编辑框24"}},
          {{"其中：\n幼教(小教)一级及以下人数", "编辑框25"}},
          {{"其中：\n无评职称人数", "编辑框26"}}}},
        {"分组框6",
         {{{"批准文号及标准", "编辑框27"}},
          {{"保育费", "编辑框28"}, {"生活费", "编辑框31"}},
          {{"校车数量", "编辑框32"}, {"自购校车乘车费", "编辑框33"}},
          {{"具体地址", "编辑框29"}},
          {{"法人代表", "编辑框30"}},
          {{"联系电话", "编辑框34"}}}},
    };
    return layout;
}

TEST_F(KgfillWindowTest, LaysOutEachGroupInRowsOfCaptionsLeftOfTheirControls) {
    for (const GroupLayout& layout : entry_layout()) {
        SCOPED_TRACE(layout.group);
        auto& group = control<QGroupBox>(QString::fromUtf8(layout.group));
        QStringList captions;
        // Starting at -1 lets the first row stand at any top from 0 on. The same holds for
        // previous_right, which starts anew in each row.
        int previous_row_top = -1;
        for (const Row& row : layout.rows) {
            int previous_right = -1;
            int row_top = -1;
            for (const auto& [caption, name] : row) {
                SCOPED_TRACE(caption);
                captions << QString::fromUtf8(caption);
                QWidget& box = control(QString::fromUtf8(name));
                EXPECT_EQ(box.parentWidget(), &group);
                QLabel* label = label_with_text(group, QString::fromUtf8(caption));
                // A missing caption ends the test here, since the label is dereferenced below.
                ASSERT_NE(label, nullptr);
                // The caption's first line stands left of the control, beside it; a second line
                // of a "其中：" caption may run on below the control.
                const std::vector<QRect> lines = caption_lines(*label, &group);
                EXPECT_LE(lines.front().right(), box.geometry().left());
                EXPECT_TRUE(vertically_overlap(lines.front(), box.geometry()));
                // A line may pass a control on the left or begin beneath it, but not run into it.
                // For a box with top 40 and height 20, bottom() is 59, so a second line starting
                // at 60 passes and one at 59 must end left of the box.
                for (const QRect& line : lines) {
                    EXPECT_TRUE(line.right() <= box.geometry().left() ||
                                line.top() > box.geometry().bottom());
                }
                EXPECT_GT(label->geometry().left(), previous_right) << "pairs run left to right";
                previous_right = box.geometry().right();
                // The first control of a row stands for the whole row when rows are compared.
                if (row_top < 0) row_top = box.geometry().top();
            }
            EXPECT_GT(row_top, previous_row_top) << "rows run top to bottom";
            previous_row_top = row_top;
        }
        // The units are taken from the group itself, so that they do not upset the comparison
        // below. Their place is the subject of PutsEachUnitBetweenItsFeeAndTheFeeBox.
        QStringList units;
        for (const QString& text : texts_of(labels_in(group))) {
            if (text.startsWith(QStringLiteral("元/"))) units << text;
        }
        captions << units;
        // Compares both ways and with repeats: a missing caption, an extra label and a caption
        // shown twice all fail.
        EXPECT_THAT(texts_of(labels_in(group)), UnorderedElementsAreArray(captions));
    }
}

TEST_F(KgfillWindowTest, PutsEachUnitBetweenItsFeeAndTheFeeBox) {
    auto& group = control<QGroupBox>(QStringLiteral("分组框6"));
    // Each entry holds the caption of the fee, its unit and its box, which must follow one another
    // from left to right with unit and box side by side.
    for (const auto& [fee, unit, box] :
         {std::tuple{"保育费", "元/月", "编辑框28"}, std::tuple{"生活费", "元/天", "编辑框31"}}) {
        SCOPED_TRACE(unit);
        const QRect fee_rect = label_with_text(group, QString::fromUtf8(fee))->geometry();
        const QRect unit_rect = label_with_text(group, QString::fromUtf8(unit))->geometry();
        const QRect box_rect = control(QString::fromUtf8(box)).geometry();
        EXPECT_LE(fee_rect.right(), unit_rect.left());
        EXPECT_LE(unit_rect.right(), box_rect.left());
        EXPECT_TRUE(vertically_overlap(unit_rect, box_rect));
    }
}

// The counts of children and the areas, in the group the form shares with kgsummary's record
// panel, show six digits whole.
TEST_F(KgfillWindowTest, ShowsSixDigitsWholeInTheBoxesOfChildrenAndAreas) {
    QStringList boxes;
    for (int number : {4, 5, 6, 7, 8, 9, 10, 11, 36, 37, 38}) {
        boxes << QStringLiteral("编辑框%1").arg(number);
        // Makes sure that the numbers listed really name boxes of the shared group before their
        // width is judged.
        EXPECT_EQ(control(boxes.back()).parentWidget()->objectName(), QStringLiteral("分组框2"));
    }
    bureau_windows::expect_six_digits_whole(window_, boxes);
}

// Rectangles of the controls inside the groups are the form's own: each control stays inside its
// group, and no control or line of a caption lies over another, the save button included.
TEST_F(KgfillWindowTest, KeepsControlsAndCaptionsInsideTheirGroupsAndApart) {
    QWidget* surface = window_.centralWidget();
    // Name and rectangle of each control and each caption line. They are mapped to one widget
    // because geometry() counts from the parent, and the parents differ.
    std::vector<std::pair<std::string, QRect>> placed;
    for (const GroupLayout& layout : entry_layout()) {
        auto& group = control<QGroupBox>(QString::fromUtf8(layout.group));
        // Leaves the outermost pixel on each side to the border: a group of 294 by 274 keeps an
        // inside of 292 by 272, starting at (1, 1).
        const QRect inside = group.rect().adjusted(1, 1, -1, -1);
        for (QWidget* child : group.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (auto* label = qobject_cast<QLabel*>(child)) {
                // A caption is judged by its lines of text and not by the rectangle of its label,
                // which may reach beyond the text, for instance under a box beside a two-line
                // caption.
                for (const QRect& line : caption_lines(*label, surface)) {
                    EXPECT_TRUE(
                        QRect(group.mapTo(surface, inside.topLeft()), inside.size()).contains(line))
                        << label->text().toStdString();
                    placed.emplace_back(label->text().toStdString(), line);
                }
                continue;
            }
            EXPECT_TRUE(inside.contains(child->geometry())) << child->objectName().toStdString();
            // A nested group must lie inside its parent but is not placed, as it would overlap the
            // controls it contains. Those are placed when its own entry in the layout comes up.
            if (child->inherits("QGroupBox")) continue;
            placed.emplace_back(child->objectName().toStdString(),
                                QRect(child->mapTo(surface, QPoint(0, 0)), child->size()));
        }
    }
    // The save button belongs to none of the groups, so the loop above has not met it.
    auto& save = control(QStringLiteral("按钮1"));
    placed.emplace_back(save.objectName().toStdString(), save.geometry());
    for (std::size_t i = 0; i < placed.size(); ++i) {
        // Starting at i + 1 compares each pair once and nothing with itself. Rectangles that
        // merely touch do not intersect: columns 0 to 9 beside 10 to 19 pass.
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            // The captions of the form all differ in text, so an equal name can only mean two
            // lines of one caption.
            if (placed[i].first == placed[j].first) continue;  // lines of one caption
            EXPECT_FALSE(placed[i].second.intersects(placed[j].second))
                << placed[i].first << " and " << placed[j].first;
        }
    }
}

TEST_F(KgfillWindowTest, StartsWithEmptyControlsAndTheGivenOnesDisabled) {
    const std::set<int> disabled{21, 23, 24, 25, 26};
    for (int number = 1; number <= 38; ++number) {
        // 编辑框35 belongs to the import panel, not to the form.
        if (number == 35) continue;
        SCOPED_TRACE(number);
        auto& box = control<QLineEdit>(QStringLiteral("编辑框%1").arg(number));
        // The form is still hidden at this point, but isEnabled() does not depend on that. It does
        // depend on the parents: a disabled group would make its boxes fail here.
        EXPECT_EQ(box.isEnabled(), !disabled.count(number));
        EXPECT_TRUE(box.text().isEmpty());
    }
    EXPECT_FALSE(control(QStringLiteral("组合框7")).isEnabled());
    for (const char* name : {"组合框1", "组合框4", "组合框6"}) {
        EXPECT_TRUE(control(QString::fromUtf8(name)).isEnabled()) << name;
    }
    // The date comes from the clock handed to the window, 15 June 2021, and not from the system.
    EXPECT_EQ(control<QDateEdit>(QStringLiteral("日期框1")).date(), clock_.today());
}

TEST_F(KgfillWindowTest, OffersTheDropDownItemsWithNothingChosen) {
    const std::pair<const char*, QStringList> lists[] = {
        {"组合框1",
         {"市直", "甲区", "乙区", "丙开发区", "丁特区", "戊市", "己县", "庚县", "辛县", "壬县",
          "癸县"}},
        {"组合框7", {"合格", "基本合格", "不合格"}},
        {"组合框4", {"独立园", "乡镇中心园", "小学附属幼儿园", "事业办园", "企业办园", "民办"}},
        {"组合框6",
         {"省级示范幼儿园", "市级示范幼儿园", "一级（县市区示范）园", "二级幼儿园", "三级幼儿园",
          "未评等级幼儿园"}},
    };
    for (const auto& [name, items] : lists) {
        SCOPED_TRACE(name);
        auto& box = control<QComboBox>(QString::fromUtf8(name));
        QStringList shown;
        for (int i = 0; i < box.count(); ++i) shown << box.itemText(i);
        // The order of the items counts too, since the lists are compared position by position.
        EXPECT_EQ(shown, items);
        // -1 means that nothing is chosen. A QComboBox without a placeholder text selects its
        // first item when it is filled, so the empty start does not come about by itself.
        EXPECT_EQ(box.currentIndex(), -1);
        EXPECT_FALSE(box.isEditable());
    }
}

TEST_F(KgfillWindowTest, HasThreeMenusWithTheirItemsAndNoShortcuts) {
    // The order of the menus and of their items is part of the check. The years are a fixed list:
    // 2022 is offered although the clock stands in 2021.
    const std::vector<std::pair<QString, QStringList>> expected{
        {QStringLiteral("数据处理"), {"导入数据", "数据填报", "退出系统"}},
        {QStringLiteral("历史数据"),
         {"查看2015年数据", "查看2016年数据", "查看2017年数据", "查看2018年数据", "查看2019年数据",
          "查看2020年数据", "查看2021年数据", "查看2022年数据"}},
        {QStringLiteral("文件操作"),
         {"查看数据", "修改数据", "导出上报数据", "生成Excel报表", "填报检查"}},
    };
    std::vector<std::pair<QString, QStringList>> menus;
    for (QAction* title : window_.menuBar()->actions()) {
        ASSERT_NE(title->menu(), nullptr);
        QStringList items;
        for (QAction* item : title->menu()->actions()) {
            items << item->text();
            EXPECT_TRUE(item->shortcut().isEmpty()) << item->text().toStdString();
            // In a menu text Qt reads & as the mark of an access key, so its absence shows that
            // the item has none.
            EXPECT_FALSE(item->text().contains(u'&'));
        }
        EXPECT_FALSE(title->text().contains(u'&'));
        menus.emplace_back(title->text(), items);
    }
    EXPECT_EQ(menus, expected);
}

// The part of a control the window shows, in the control's own coordinates: what every widget
// it lies in leaves of it.
QRect shown_part(const QWidget& control) {
    // Goes outwards from parent to parent and cuts away what each one leaves uncovered. offset is
    // the place of the control within the current outer widget; moving that widget's rectangle
    // back by it gives the control's own coordinates. A control 100 wide at x 430 in a parent 480
    // wide sees the parent from -430 to 49, so 50 columns remain.
    QRect part = control.rect();
    QPoint offset(0, 0);
    const QWidget* inner = &control;
    for (const QWidget* outer = control.parentWidget(); outer; outer = outer->parentWidget()) {
        offset += inner->pos();
        part &= outer->rect().translated(-offset);
        inner = outer;
        // The window itself has still cut the part, but the walk ends with it: its pos() is a
        // place on the screen, and a parent of a window does not clip it.
        if (outer->isWindow()) break;
    }
    return part;
}

// Figures within every range and both drop-downs of 园所基本情况 chosen, so that walking the
// form warns about nothing.
void fill_in_range(QMainWindow& window) {
    for (const auto& [box, text] : {std::pair{"编辑框36", "100"}, std::pair{"编辑框37", "100"},
                                    std::pair{"编辑框38", "10"}, std::pair{"编辑框28", "1"}}) {
        // The text is set directly, so the focus does not move while the form is being filled.
        test_support::control<QLineEdit>(window, QString::fromUtf8(box))
            .setText(QString::fromUtf8(text));
    }
    test_support::control<QComboBox>(window, QStringLiteral("组合框4")).setCurrentIndex(0);
    test_support::control<QComboBox>(window, QStringLiteral("组合框6")).setCurrentIndex(0);
}

TEST_F(KgfillWindowTest, TabVisitsEveryEnabledControlOfTheFormInReadingOrder) {
    driver_.trigger_menu_item(QStringLiteral("数据填报"));
    fill_in_range(window_);
    // The form must be showing before this, as a hidden control does not receive the focus.
    control(QStringLiteral("组合框1")).setFocus(Qt::OtherFocusReason);

    QStringList visited{driver_.focused_control()};
    // The walk ends after 43 visits, more than the 38 expected, or after 60 presses if the focus
    // gets stuck.
    for (int presses = 0; presses < 60 && visited.size() < 43; ++presses) {
        driver_.press_tab();
        // A press may leave the focus where it is: in a date box Tab first steps through the parts
        // of the date. Such presses are not counted as a new visit.
        if (driver_.focused_control() != visited.back()) visited << driver_.focused_control();
    }
    // The boxes 21 and 23 to 26 are missing because Tab skips disabled controls. 组合框1 at the end
    // shows that the order closes into a ring after the save button.
    const QStringList expected{
        "组合框1",  "日期框1",  "编辑框1",  "编辑框3",  "编辑框2",  "组合框4",  "组合框6",
        "编辑框36", "编辑框37", "编辑框38", "编辑框4",  "编辑框5",  "编辑框6",  "编辑框7",
        "编辑框11", "编辑框8",  "编辑框9",  "编辑框10", "编辑框12", "编辑框13", "编辑框14",
        "编辑框15", "编辑框16", "编辑框17", "编辑框18", "编辑框19", "编辑框20", "编辑框22",
        "编辑框27", "编辑框28", "编辑框31", "编辑框32", "编辑框33", "编辑框29", "编辑框30",
        "编辑框34", "按钮1",    "组合框1"};
    // Cuts off visits of a second round. If the walk was too short, mid() returns just what there
    // is and the comparison fails.
    EXPECT_THAT(visited.mid(0, expected.size()), ElementsAreArray(expected));
}

TEST_F(KgfillWindowTest, ASmallWindowScrollsToEveryBoxAndTheSaveButton) {
    driver_.trigger_menu_item(QStringLiteral("数据填报"));
    fill_in_range(window_);
    // The save button reaches to x 713 and y 540 on the surface, so a window of this size can show
    // it only after scrolling.
    window_.resize(480, 320);
    control(QStringLiteral("组合框1")).setFocus(Qt::OtherFocusReason);
    QStringList reached;
    for (int presses = 0; presses < 60 && driver_.focused_control() != QStringLiteral("按钮1");
         ++presses) {
        driver_.press_tab();
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        // After each press the focused control must show whole, so scrolling has to follow the
        // focus and not merely be possible by hand.
        EXPECT_EQ(shown_part(*focused), focused->rect()) << driver_.focused_control().toStdString();
        reached << driver_.focused_control();
    }
    EXPECT_TRUE(reached.contains(QStringLiteral("编辑框34")));
    // Tells the two ends of the loop apart: the button was reached, and the walk did not just run
    // out of presses.
    EXPECT_EQ(reached.last(), QStringLiteral("按钮1"));
}

TEST_F(KgfillWindowTest, ALargerWindowLeavesTheFormWhereItStands) {
    driver_.trigger_menu_item(QStringLiteral("数据填报"));
    const QStringList names{"分组框1", "分组框2", "分组框3", "分组框6", "按钮1"};
    // Measures from the window and not from the parent. If a larger window centred the whole
    // surface, geometry() would stay the same while these places changed.
    const auto places = [this, &names] {
        std::vector<QRect> rects;
        for (const QString& name : names) {
            QWidget& placed = control(name);
            rects.emplace_back(placed.mapTo(&window_, QPoint(0, 0)), placed.size());
        }
        return rects;
    };
    const std::vector<QRect> at_start = places();
    window_.resize(1400, 1000);
    // Lets pending layout and resize events run, so that the second measurement sees the finished
    // window.
    QCoreApplication::processEvents();
    EXPECT_EQ(places(), at_start);
    for (const QString& name : names) {
        EXPECT_EQ(shown_part(control(name)), control(name).rect()) << name.toStdString();
    }
}

// Which panels show: the welcome label, the entry panel's group boxes, the save button, the
// import panel.
struct Panels {
    bool welcome;
    bool entry;
    bool save_button;
    bool import;
    // Compares all four flags, so a panel that stays visible by mistake fails just like one that
    // is missing.
    friend bool operator==(const Panels&, const Panels&) = default;
    // GoogleTest finds this function by the type of its argument and uses it to print the flags by
    // name when a comparison fails.
    friend void PrintTo(const Panels& p, std::ostream* out) {
        *out << "{welcome " << p.welcome << ", entry " << p.entry << ", save " << p.save_button
             << ", import " << p.import << "}";
    }
};

// One run of the test. name becomes part of the test's name, so it may hold only letters, digits
// and underscores; commands are menu items, triggered in the order given.
struct PanelCase {
    const char* name;
    std::vector<const char*> commands;
    Panels expected;
};

class PanelSwitchingTest : public KgfillWindowTest,
                           public ::testing::WithParamInterface<PanelCase> {
protected:
    // Reads the four flags off the window. 分组框1 speaks for the entry panel and 标签46 for the import
    // panel; the other parts must agree with them, so a panel shown by halves fails here even when
    // the flags match the case.
    Panels panels() {
        const bool entry = control(QStringLiteral("分组框1")).isVisible();
        for (const char* group : {"分组框2", "分组框3", "分组框5", "分组框6"}) {
            EXPECT_EQ(control(QString::fromUtf8(group)).isVisible(), entry) << group;
        }
        const bool import = control(QStringLiteral("标签46")).isVisible();
        for (const char* part : {"编辑框35", "按钮2"}) {
            EXPECT_EQ(control(QString::fromUtf8(part)).isVisible(), import) << part;
        }
        return {control(QStringLiteral("标签44")).isVisible(), entry,
                control(QStringLiteral("按钮1")).isVisible(), import};
    }
};

TEST_P(PanelSwitchingTest, ShowsThePanelsOfTheLastCommand) {
    // Each case starts with a new window from the fixture. Only the state after the last command
    // is compared, not the steps between.
    for (const char* command : GetParam().commands) {
        driver_.trigger_menu_item(QString::fromUtf8(command));
    }
    EXPECT_EQ(panels(), GetParam().expected);
}

// The flags stand in the order welcome, entry, save, import. Viewing and filling in share the
// entry panel and differ in the save button, so the cases with several commands show that it goes
// and comes back. The case without commands checks the welcome label alone.
INSTANTIATE_TEST_SUITE_P(
    Commands, PanelSwitchingTest,
    ::testing::Values(
        PanelCase{"start", {}, {true, false, false, false}},
        PanelCase{"fill_in", {"数据填报"}, {false, true, true, false}},
        PanelCase{"view", {"查看数据"}, {false, true, false, false}},
        PanelCase{"fill_in_then_view", {"数据填报", "查看数据"}, {false, true, false, false}},
        PanelCase{
            "view_then_modify", {"查看数据", "数据填报", "修改数据"}, {false, true, true, false}},
        PanelCase{"import", {"数据填报", "导入数据"}, {false, false, false, true}},
        PanelCase{"import_then_fill_in", {"导入数据", "数据填报"}, {false, true, true, false}},
        PanelCase{"import_then_view", {"导入数据", "查看数据"}, {false, true, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace inspection::kgfill
