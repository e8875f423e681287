// The window of kgsummary as it starts: caption, place, fonts, controls, menus, and the commands
// of the window itself, 查询数据 and 退出系统.
#include <gmock/gmock.h>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <map>
#include <set>

#include "bureau_windows/window_layout.h"
#include "kgsummary_window_fixture.h"
#include "support/event_loop.h"

namespace inspection::kgsummary {
namespace {

using bureau_windows::MenuItem;
using bureau_windows::PlacedControl;
using bureau_windows::shown_caption;
using bureau_windows::Type;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;

// Compares the live window with tables of expected places, fonts, captions and menus, then drives
// menu commands and checks what they show, ask and return. record_panel_layout describes the boxes
// group by group: one test walks it for the start state of the boxes, another for the order and
// position of captions and controls. expected_type holds the font rules, and looks turns the
// window into text so that two moments can be compared. A command that asks something needs its
// answer queued in dialogs_ beforehand. exit_question is what 退出系统 must ask, whichever answer
// follows.
const Message exit_question{QStringLiteral("请保存数据后退出！是否要退出？"), QString(),
                            ui::Buttons::yes_no};

TEST_F(KgsummaryWindowTest, StandsAtItsPlaceWithItsCaption) {
    EXPECT_EQ(window_.geometry(), QRect(50, 50, 782, 635));
    // The comparison is exact, so the ten spaces that separate the two halves belong to the
    // caption.
    EXPECT_EQ(window_.windowTitle(), QStringLiteral("青岚市教育局幼儿园年检汇总系统Ver2.0") +
                                         QString(10, u' ') +
                                         QStringLiteral("技术支持：青岚市教育局信息中心"));
}

TEST_F(KgsummaryWindowTest, PlacesTheGivenControlsInTheirStartState) {
    // Rectangles are relative to the parent: 分组框5 at 176,10 lies inside 分组框3 and ends at 176 + 236
    // = 412 of its 420 pixels. The last flag is the control's own state, not what the user sees:
    // 分组框5 has true inside 分组框3, which has false. 按钮5 is hidden in its own right, unlike its two
    // neighbours. The welcome label has no caption here because the test below checks its text.
    const PlacedControl controls[] = {
        {"标签44", "QLabel", nullptr, {88, 153, 600, 199}, nullptr, true, true},
        {"分组框1", "QGroupBox", nullptr, {46, 7, 685, 121}, "幼儿园基础信息", true, false},
        {"分组框2", "QGroupBox", nullptr, {46, 135, 685, 153}, "院所基本情况", true, false},
        {"分组框3", "QGroupBox", nullptr, {46, 294, 420, 274}, "教职工情况", true, false},
        {"分组框5",
         "QGroupBox",
         "分组框3",
         {176, 10, 236, 248},
         "专任教师数及职称结构",
         true,
         true},
        {"分组框6", "QGroupBox", nullptr, {473, 294, 258, 274}, "收费标准及其他", true, false},
        {"按钮3", "QPushButton", "分组框6", {46, 234, 48, 32}, "下一个", true, true},
        {"按钮4", "QPushButton", "分组框6", {116, 234, 48, 32}, "上一个", true, true},
        {"按钮5", "QPushButton", "分组框6", {186, 234, 48, 32}, "确  认", true, false},
        {"分组框7", "QGroupBox", nullptr, {250, 195, 288, 176}, "幼儿园查询", true, false},
        {"编辑框36", "QLineEdit", "分组框7", {100, 70, 88, 32}, "", true, true},
        {"编辑框37", "QLineEdit", "分组框7", {100, 112, 88, 32}, "", true, true},
        {"按钮1", "QPushButton", "分组框7", {216, 84, 48, 32}, "确定", true, true},
        {"标签43", "QLabel", nullptr, {102, 226, 204, 32}, "请选择导入的数据文件", true, false},
        {"编辑框35", "QLineEdit", nullptr, {109, 283, 456, 37}, "", true, false},
        {"按钮2", "QPushButton", nullptr, {581, 285, 107, 35}, "选择确定", true, false},
    };
    for (const PlacedControl& expected : controls) bureau_windows::expect_placed(window_, expected);
    // Although many controls are not hidden themselves, their groups are, so the welcome label is
    // all that may be seen at the start.
    bureau_windows::expect_only_shown(window_, QStringLiteral("标签44"));
}

TEST_F(KgsummaryWindowTest, WelcomesInFiveLines) {
    // The five lines are the greeting, a blank, the system's name, a blank and the edition,
    // followed by a closing line break. The leading spaces, 13 and 12, are compared too.
    EXPECT_EQ(control<QLabel>("标签44").text(),
              QString(13, u' ') +
                  QStringLiteral("欢迎使用\n\n青岚市教育局幼儿园年检填报汇总系统\n\n") +
                  QString(12, u' ') + QStringLiteral("教育局专版\n"));
}

// The type every control should have: 宋体 at a pixel size, or the window's own font.
Type expected_type(QWidget& widget) {
    // Controls whose size follows no general rule. They are looked up by name before the other
    // rules apply, which is how 按钮4 gets 宋体 at 12 while 按钮3 and 按钮5 on either side of it keep the
    // window's font.
    static const std::map<QString, int> sizes{{QStringLiteral("标签44"), 35},
                                              {QStringLiteral("标签43"), 19},
                                              {QStringLiteral("编辑框35"), 19},
                                              {QStringLiteral("按钮2"), 19},
                                              {QStringLiteral("按钮4"), 12}};
    const QString name = widget.objectName();
    if (sizes.count(name)) return {Type::song, sizes.at(name)};
    if (widget.inherits("QGroupBox") || name == QStringLiteral("按钮3") ||
        name == QStringLiteral("按钮5")) {
        return {Type::window};
    }
    if (auto* label = qobject_cast<QLabel*>(&widget)) {
        // The line break belongs to the test: only the two-line captions get the small size.
        if (label->text().startsWith(QStringLiteral("其中：\n"))) return {Type::song, 12};
        // The parent matters because 幼儿园名称 and 幼儿园编码 also stand in 分组框1, where they get 宋体 at 16.
        // The prefix leaves out the prompt in the query group, which gets 16 as well.
        if (label->parentWidget()->objectName() == QStringLiteral("分组框7") &&
            label->text().startsWith(QStringLiteral("幼儿园"))) {
            return {Type::window};
        }
    }
    return {Type::song, 16};
}

TEST_F(KgsummaryWindowTest, GivesEveryControlItsFont) {
    EXPECT_EQ(window_.font().families(), bureau_windows::song_families());
    // 9 points at 96 dots per inch are 9 * 96 / 72 = 12 pixels.
    EXPECT_EQ(window_.font().pixelSize(), 12) << "宋体 at 9 points";
    // The loop checks whatever it finds and would pass if controls were missing; the two counts
    // make sure that the special cases were really met.
    int small_captions = 0;
    int window_fonts = 0;
    for (QWidget* widget : window_.centralWidget()->findChildren<QWidget*>()) {
        // findChildren also returns widgets that Qt builds inside others, such as the line edit of
        // a date box; these have no entry in the font rules.
        if (!bureau_windows::is_control(*widget)) continue;
        SCOPED_TRACE(widget->objectName().toStdString() + " " +
                     shown_caption(*widget).toStdString());
        const Type type = expected_type(*widget);
        bureau_windows::expect_type(*widget, type, window_);
        if (type.face == Type::window) ++window_fonts;
        // 按钮4 has 12 pixels too, so the count is limited to labels.
        if (type.pixel_size == 12 && widget->inherits("QLabel")) ++small_captions;
    }
    // Four of these captions stand in 分组框3 and six in 分组框5.
    EXPECT_EQ(small_captions, 4 + 6) << "the two-line captions 其中：";
    // Six groups, as the numbering has no 分组框4, with two buttons and two query captions: ten in
    // all.
    EXPECT_EQ(window_fonts, 6 + 2 + 2) << "groups, 下一个 and 确  认, the query captions";
}

TEST_F(KgsummaryWindowTest, OffersTheDropDownItemsWithNothingChosen) {
    // The order of the items counts as well, since each list is given as the user should see it
    // from top to bottom.
    const std::pair<const char*, QStringList> lists[] = {
        {"组合框1",
         {"市直", "甲区", "乙区", "丙开发区", "丁特区", "戊市", "己县", "庚县", "辛县", "壬县",
          "癸县"}},
        {"组合框7", {"合格", "基本合格", "不合格"}},
        {"组合框4", {"县城及以上", "乡镇中心幼儿园", "其他"}},
        {"组合框6",
         {"省级示范幼儿园", "市级示范幼儿园", "一级（县市区示范）园", "二级幼儿园", "三级幼儿园",
          "未评等级幼儿园"}},
    };
    for (const auto& [name, items] : lists) {
        bureau_windows::expect_drop_down(window_, QString::fromUtf8(name), items);
        EXPECT_TRUE(control(name).isEnabled()) << name;
    }
    auto& date = control<QDateEdit>("日期框1");
    EXPECT_TRUE(date.isEnabled());
    // A date box always holds a date, so it cannot start empty like the lists. It takes the day of
    // the fixture's clock, 15 June 2021, and not that of the machine running the test.
    EXPECT_EQ(date.date(), clock_.today());
}

// A row of a group: pairs of caption and control, left to right.
using Row = std::vector<std::pair<const char*, const char*>>;

// One group with its rows from top to bottom. The controls named must be direct children of the
// group, which is why 分组框5 has an entry of its own although it lies inside 分组框3.
struct GroupLayout {
    const char* group;
    std::vector<Row> rows;
};

// Built once and shared by reference between the tests that walk it. The order is that of the
// screen, not of the control numbers: in 分组框5, 编辑框22 stands above 编辑框21. A control moved in the
// window has to be moved here too.
const std::vector<GroupLayout>& record_panel_layout() {
    static const std::vector<GroupLayout> layout{
        {"分组框1",
         {{{"所属县市区", "组合框1"}, {"开办时间", "日期框1"}},
          {{"幼儿园名称", "编辑框1"}, {"办学许可证号", "编辑框3"}},
          {{"幼儿园编码", "编辑框2"}, {"年检结果", "组合框7"}}}},
        {"分组框2",
         {{{"性质", "组合框4"}, {"幼儿总数", "编辑框4"}, {"班级数", "编辑框11"}},
          {{"级别", "组合框6"}, {"大班人数", "编辑框5"}, {"全园女生数", "编辑框8"}},
          {{"总占地面积(㎡)", "编辑框38"},
           {"总建筑面积(㎡)", "编辑框39"},
           {"中班人数", "编辑框6"},
           {"享受普惠服务数", "编辑框9"}},
          {{"总户外活动场地（㎡）", "编辑框40"},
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
          {{"其中：\n持幼教教师资格证人数", "编辑框22"}},
          {{"其中：\n具有教师资格证人数", "编辑框21"}},
          {{"其中：\n中学高级职称人数", "编辑框23"}},
          {{"其中：\n幼教（含小教）高级职称人数", "编辑框24"}},
          {{"其中：\n幼教(含小教)一级及以下人数", "编辑框25"}},
          {{"其中：\n无评职称人数", "编辑框26"}}}},
        {"分组框6",
         {{{"批准文号及标准", "编辑框27"}},
          {{"保育费", "编辑框28"}, {"生活费", "编辑框31"}},
          {{"校车数量", "编辑框32"}},
          {{"自购校车乘车费", "编辑框33"}},
          {{"具体地址", "编辑框29"}},
          {{"法人代表", "编辑框30"}},
          {{"联系电话", "编辑框34"}}}},
        {"分组框7", {{{"幼儿园名称", "编辑框36"}}, {{"幼儿园编码", "编辑框37"}}}},
    };
    return layout;
}

TEST_F(KgsummaryWindowTest, StartsWithEmptyBoxesAndTheGivenOnesDisabled) {
    // These seven boxes must be disabled and all the others in the layout enabled; the comparison
    // below checks both directions.
    const std::set<QString> disabled{"编辑框21", "编辑框23", "编辑框24", "编辑框25",
                                     "编辑框38", "编辑框39", "编辑框40"};
    int boxes = 0;
    for (const GroupLayout& layout : record_panel_layout()) {
        for (const Row& row : layout.rows) {
            for (const auto& [caption, name] : row) {
                // The layout also names the combo boxes and the date box, which are no line edits
                // and have their start state checked elsewhere.
                if (!QString::fromUtf8(name).startsWith(QStringLiteral("编辑框"))) continue;
                SCOPED_TRACE(name);
                auto& box = control<QLineEdit>(name);
                EXPECT_EQ(box.isEnabled(), !disabled.count(QString::fromUtf8(name)));
                EXPECT_TRUE(box.text().isEmpty());
                // isHidden asks about the box itself. isVisible would be false for every box here,
                // because the groups around them start hidden.
                EXPECT_FALSE(box.isHidden());
                ++boxes;
            }
        }
    }
    // By group the boxes are 3 + 11 + 8 + 7 + 8 + 2 = 39, so a row dropped from the layout table
    // is noticed.
    EXPECT_EQ(boxes, 40 - 1) << "编辑框1 to 编辑框40 but the import panel's 编辑框35";
}

TEST_F(KgsummaryWindowTest, LaysOutEachGroupInRowsOfCaptionsLeftOfTheirControls) {
    for (const GroupLayout& layout : record_panel_layout()) {
        SCOPED_TRACE(layout.group);
        auto& group = control<QGroupBox>(layout.group);
        QStringList captions;
        // Starts below any real coordinate, so the first row passes; previous_right does the same
        // for the first pair of each row.
        int previous_row_top = -1;
        for (const Row& row : layout.rows) {
            int previous_right = -1;
            int row_top = -1;
            for (const auto& [caption, name] : row) {
                SCOPED_TRACE(caption);
                captions << QString::fromUtf8(caption);
                QWidget& box = control(name);
                EXPECT_EQ(box.parentWidget(), &group);
                // The search is confined to the group, since a caption such as 幼儿园名称 occurs in
                // more than one.
                QLabel* label = bureau_windows::label_with_text(group, QString::fromUtf8(caption));
                ASSERT_NE(label, nullptr);
                // Every line of the caption stands left of the control; the first beside it.
                const std::vector<QRect> lines = bureau_windows::caption_lines(*label, &group);
                // Only the first line has to be level with the control; the second line of an 其中：
                // caption may hang lower.
                EXPECT_TRUE(bureau_windows::vertically_overlap(lines.front(), box.geometry()));
                for (const QRect& line : lines) EXPECT_LE(line.right(), box.geometry().left());
                // The caption must begin to the right of the previous pair's control, so pairs can
                // neither change places nor overlap.
                EXPECT_GT(label->geometry().left(), previous_right) << "pairs run left to right";
                previous_right = box.geometry().right();
                // The first control stands for the whole row; the others in it may sit slightly
                // higher or lower.
                if (row_top < 0) row_top = box.geometry().top();
            }
            EXPECT_GT(row_top, previous_row_top) << "rows run top to bottom";
            previous_row_top = row_top;
        }
        // The prompt of the query group belongs to no control, so it is missing from the layout
        // and added by hand.
        if (group.objectName() == QStringLiteral("分组框7")) {
            captions << QStringLiteral("请输入需查询幼儿园名字或编码");
        }
        // The group may hold no label beyond those listed and lack none. For 分组框3 this means that
        // the captions of the nested 分组框5 are not counted as its own.
        EXPECT_THAT(bureau_windows::texts_of(bureau_windows::labels_in(group)),
                    UnorderedElementsAreArray(captions));
    }
}

// Rectangles of the controls inside the groups are the panels' own: each control and each line
// of a caption stays inside its group, and none lies over another or over a group's caption.
TEST_F(KgsummaryWindowTest, KeepsControlsAndCaptionsInsideTheirGroupsAndApart) {
    // The query group is checked apart because it lies over the record groups: it covers 250 to
    // 538 across and 195 to 371 down, where 分组框2 and 分组框3 also stand. The two panels are not meant
    // to be kept clear of each other.
    const std::pair<const char*, QStringList> panels[] = {
        {"record", {"分组框1", "分组框2", "分组框3", "分组框5", "分组框6"}},
        {"query", {"分组框7"}},
    };
    for (const auto& [panel, groups] : panels) {
        SCOPED_TRACE(panel);
        bureau_windows::expect_inside_and_apart(window_, groups);
    }
}

TEST_F(KgsummaryWindowTest, HasItsMenusThenTheSeasonMenuWithoutShortcuts) {
    // The flag tells whether an entry is enabled; the three items with false are the ones the next
    // test triggers. The inner braces hold an entry's own items.
    const std::vector<MenuItem> expected{
        {"数据处理",
         true,
         {{"数据导入", true, {}},
          {"年检操作", true, {}},
          {"数据统计", false, {}},
          {"数据处理", false, {}},
          {"退出系统", true, {}}}},
        {"历年数据", true, bureau_windows::year_items(QStringLiteral("查看%1年数据"))},
        {"文件操作",
         true,
         {{"浏览数据", true, {}},
          {"查询数据", true, {}},
          {"修改数据", false, {}},
          {"导出上报数据库", true, {}},
          {"导出汇总Excle表格", true, {}},
          {"导出统计Excle表格", true, {}}}},
        bureau_windows::season_menu(),
    };
    // The whole bar is compared at once, so an extra item, a changed order or a shortcut that
    // alters an entry fails here.
    EXPECT_EQ(bureau_windows::menu_bar(window_), expected);
}

TEST_F(KgsummaryWindowTest, DisabledMenuItemsDoNothing) {
    for (const char* item : {"数据统计", "数据处理", "修改数据"}) {
        SCOPED_TRACE(item);
        driver_.trigger_menu_item(QString::fromUtf8(item));
        bureau_windows::expect_only_shown(window_, QStringLiteral("标签44"));
    }
    EXPECT_TRUE(dialogs_.messages().empty());
}

TEST_F(KgsummaryWindowTest, QueryDataRightAfterStartShowsTheQueryPanelOverTheWelcome) {
    driver_.trigger_menu_item(QStringLiteral("查询数据"));
    auto& query = control("分组框7");
    EXPECT_TRUE(query.isVisible());
    EXPECT_TRUE(control("标签44").isVisible()) << "the welcome label stays";
    // The checks below mean something only where the two overlap: the label spans 88 to 688 across
    // and 153 to 352 down, which takes in most of the panel.
    ASSERT_TRUE(query.geometry().intersects(control("标签44").geometry()));
    // Every point of the query panel shows the panel, not the welcome label beneath,
    for (const QPoint corner : {query.rect().topLeft(), query.rect().bottomRight(),
                                query.rect().center(), QPoint(query.width() - 2, 2)}) {
        // childAt returns the innermost widget at a point, so a control of the panel is as good as
        // the panel itself. It goes by stacking and not by what is painted, and a group box
        // without a filled background would still let the welcome text through; hence the
        // comparison of pictures that follows.
        QWidget* seen =
            window_.centralWidget()->childAt(query.mapTo(window_.centralWidget(), corner));
        ASSERT_NE(seen, nullptr);
        EXPECT_TRUE(seen == &query || query.isAncestorOf(seen)) << seen->objectName().toStdString();
    }
    // and none of the welcome text shows through it.
    EXPECT_EQ(bureau_windows::picture_of(*window_.centralWidget(), query.geometry()),
              bureau_windows::picture_of(query, query.rect()));
    for (const char* name :
         {"分组框1", "分组框2", "分组框3", "分组框6", "标签43", "编辑框35", "按钮2"}) {
        EXPECT_FALSE(control(name).isVisible()) << name;
    }
    EXPECT_TRUE(dialogs_.messages().empty());
}

// What the user sees of the window and its controls: where each is, whether it shows, whether it
// is enabled, its text.
QStringList looks(QMainWindow& window) {
    // The first two entries describe the window, the rest one control each, so a failed comparison
    // names the control that changed.
    QStringList seen{window.windowTitle(), QStringLiteral("%1,%2 %3x%4")
                                               .arg(window.x())
                                               .arg(window.y())
                                               .arg(window.width())
                                               .arg(window.height())};
    for (QWidget* widget : window.centralWidget()->findChildren<QWidget*>()) {
        if (!bureau_windows::is_control(*widget)) continue;
        QString text = shown_caption(*widget);
        // For a combo box or a date box the text that counts is the current choice, which replaces
        // the caption.
        if (auto* box = qobject_cast<QComboBox*>(widget)) text = box->currentText();
        if (auto* date = qobject_cast<QDateEdit*>(widget)) text = date->text();
        const QRect rect = widget->geometry();
        // The text is filled in last, so a percent sign typed by the user is not taken for a
        // placeholder by a later arg.
        seen << QStringLiteral("%1 %2,%3 %4x%5 shown %6 enabled %7 \"%8\"")
                    .arg(widget->objectName())
                    .arg(rect.x())
                    .arg(rect.y())
                    .arg(rect.width())
                    .arg(rect.height())
                    .arg(widget->isVisible())
                    .arg(widget->isEnabled())
                    .arg(text);
    }
    return seen;
}

TEST_F(KgsummaryWindowTest, ExitSystemAnsweredYesEndsTheEventLoopWithZero) {
    // The answer has to be waiting before the command runs, because the question is asked while
    // the item is being triggered.
    dialogs_.answer(ui::Answer::yes);
    EXPECT_EQ(test_support::exit_code_of(
                  [this] { driver_.trigger_menu_item(QStringLiteral("退出系统")); }),
              0);
    EXPECT_THAT(dialogs_.take_messages(), ElementsAre(exit_question));
}

TEST_F(KgsummaryWindowTest, ExitSystemAnsweredNoLeavesTheWindowAsItWas) {
    // The window is first taken out of its start state, with the query panel open and a name
    // typed, so that a command that reset the window would be noticed.
    driver_.trigger_menu_item(QStringLiteral("查询数据"));
    control<QLineEdit>("编辑框36").setText(QStringLiteral("实验"));
    const QStringList before = looks(window_);
    // Guards the later comparison: two nearly empty lists would be equal without proving anything.
    ASSERT_GT(before.size(), 80);
    dialogs_.answer(ui::Answer::no);
    // 99 is the result when the command did not end the event loop itself, as against the 0 of the
    // test above.
    EXPECT_EQ(test_support::exit_code_of(
                  [this] { driver_.trigger_menu_item(QStringLiteral("退出系统")); }),
              99)
        << "the program runs on";
    EXPECT_THAT(dialogs_.take_messages(), ElementsAre(exit_question));
    EXPECT_EQ(looks(window_), before);
    EXPECT_TRUE(window_.isVisible());
}

}  // namespace
}  // namespace inspection::kgsummary
