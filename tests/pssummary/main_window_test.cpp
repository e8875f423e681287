// The window of pssummary as it starts: caption, place, controls with their fonts, menus, and the
// commands of the window itself, 退出系统 and the opening of 浏览历年数据.
#include <gmock/gmock.h>
#include <QDateEdit>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <set>
#include <string>

#include "bureau_windows/window_layout.h"
#include "pssummary_window_fixture.h"
#include "support/event_loop.h"

namespace inspection::pssummary {
namespace {

using bureau_windows::MenuItem;
using bureau_windows::PlacedControl;
using bureau_windows::Type;
using ::testing::ElementsAre;

// geometry() leaves out the frame the system draws around a window, so the rectangle holds
// whatever the title bar measures.
TEST_F(PssummaryWindowTest, StandsAtItsPlaceWithItsCaption) {
    EXPECT_EQ(window_.geometry(), QRect(50, 50, 782, 541));
    // The caption joins its two parts with a run of 13 spaces, built by count because so many
    // blanks in a literal could not be checked by eye.
    EXPECT_EQ(window_.windowTitle(), QStringLiteral("青岚市教育局学前班年检汇总系统Ver2.0") +
                                         QString(13, u' ') +
                                         QStringLiteral("技术支持：青岚市教育局信息中心"));
}

// The type of a control: 宋体 at a pixel size, the system's face at a pixel size, or the
// window's own font.
constexpr Type song16{Type::song, 16};
// No size is given here because the window's font brings its own;
// PlacesEveryControlInItsStartStateAndType checks it once, as 12 pixels.
constexpr Type window_type{Type::window, 0};
// For the small unit labels beside the fields of 分组框6, such as (m2) and (间), which are smaller
// than the 16-pixel captions.
constexpr Type unit_type{Type::system, 12};

// A control's rectangle counts from the corner of the group named in its row, or from the window's
// surface when that name is null. So 标签1 at (14, 26) in 分组框1, itself at (46, 7), stands at (60,
// 33) on the surface. A null text marks content that other tests check: the welcome label, the
// four drop-downs and the date. An empty text is a real expectation, that the field starts blank.
const std::vector<PlacedControl>& placed_controls() {
    // Built on the first call and kept until the program ends, so the returned reference and the
    // rows taken from it stay valid.
    static const std::vector<PlacedControl> controls{
        {"标签44", "QLabel", nullptr, {85, 100, 600, 184}, nullptr, true, true, {Type::song, 35}},
        {"分组框1",
         "QGroupBox",
         nullptr,
         {46, 7, 685, 121},
         "学前班基础信息",
         true,
         false,
         window_type},
        {"分组框2",
         "QGroupBox",
         nullptr,
         {46, 135, 685, 185},
         "学前班规模",
         true,
         false,
         window_type},
        {"分组框6",
         "QGroupBox",
         nullptr,
         {47, 333, 685, 147},
         "占用资源情况",
         true,
         false,
         window_type},
        {"分组框7",
         "QGroupBox",
         nullptr,
         {234, 157, 288, 147},
         "学前班查询",
         true,
         false,
         window_type},
        {"标签46",
         "QLabel",
         nullptr,
         {105, 149, 204, 32},
         "请选择导入的数据文件",
         true,
         false,
         {Type::song, 19}},
        {"编辑框35", "QLineEdit", nullptr, {104, 190, 456, 37}, "", true, false, {Type::song, 19}},
        {"按钮2",
         "QPushButton",
         nullptr,
         {584, 192, 107, 35},
         "选择确定",
         true,
         false,
         {Type::song, 19}},
        // 分组框1
        {"标签1", "QLabel", "分组框1", {14, 26, 99, 24}, "所属县市区", true, true, song16},
        {"组合框1", "QComboBox", "分组框1", {133, 26, 171, 24}, nullptr, true, true, song16},
        {"标签2", "QLabel", "分组框1", {14, 57, 99, 24}, "学前班名称", true, true, song16},
        {"编辑框1", "QLineEdit", "分组框1", {133, 57, 171, 24}, "", true, true, song16},
        {"标签3", "QLabel", "分组框1", {15, 91, 90, 24}, "属地", true, true, song16},
        {"组合框2", "QComboBox", "分组框1", {132, 91, 171, 24}, nullptr, false, true, song16},
        {"标签4", "QLabel", "分组框1", {375, 26, 99, 24}, "开办时间", true, true, song16},
        {"日期框1", "QDateEdit", "分组框1", {498, 25, 171, 24}, nullptr, true, true, song16},
        {"标签5", "QLabel", "分组框1", {375, 57, 115, 24}, "取得办班许可证", true, true, song16},
        {"组合框3", "QComboBox", "分组框1", {497, 56, 171, 24}, nullptr, false, true, song16},
        {"标签6", "QLabel", "分组框1", {375, 88, 99, 24}, "年检结果", true, true, song16},
        {"组合框4", "QComboBox", "分组框1", {498, 88, 171, 24}, nullptr, false, true, song16},
        // 分组框2
        {"标签18", "QLabel", "分组框2", {19, 20, 57, 24}, "班级数", true, true, song16},
        {"编辑框2", "QLineEdit", "分组框2", {145, 20, 68, 24}, "", true, true, song16},
        {"标签8", "QLabel", "分组框2", {19, 52, 100, 24}, "幼儿总数", true, true, song16},
        {"编辑框3", "QLineEdit", "分组框2", {145, 52, 68, 24}, "", true, true, song16},
        {"标签15", "QLabel", "分组框2", {19, 87, 106, 24}, "其中：女生数", true, true, song16},
        {"编辑框4", "QLineEdit", "分组框2", {145, 87, 68, 24}, "", true, true, song16},
        {"标签16", "QLabel", "分组框2", {19, 119, 121, 24}, "享受普惠服务数", true, true, song16},
        {"编辑框5", "QLineEdit", "分组框2", {145, 119, 68, 24}, "", true, true, song16},
        {"标签17", "QLabel", "分组框2", {19, 151, 119, 24}, "进城务工子女数", true, true, song16},
        {"编辑框6", "QLineEdit", "分组框2", {145, 151, 68, 24}, "", true, true, song16},
        {"标签7", "QLabel", "分组框2", {380, 20, 143, 24}, "教职工总数", true, true, song16},
        {"编辑框7", "QLineEdit", "分组框2", {576, 20, 68, 24}, "", true, true, song16},
        {"标签9", "QLabel", "分组框2", {380, 57, 92, 24}, "专任教师数", true, true, song16},
        {"编辑框8", "QLineEdit", "分组框2", {576, 52, 68, 24}, "", true, true, song16},
        {"标签10",
         "QLabel",
         "分组框2",
         {380, 87, 178, 30},
         "其中：具有教师资格证数",
         true,
         true,
         song16},
        {"编辑框9", "QLineEdit", "分组框2", {576, 87, 68, 24}, "", true, true, song16},
        {"标签11", "QLabel", "分组框2", {380, 119, 151, 30}, "保育员数", true, true, song16},
        {"编辑框10", "QLineEdit", "分组框2", {576, 119, 68, 24}, "", true, true, song16},
        {"标签12",
         "QLabel",
         "分组框2",
         {380, 151, 193, 30},
         "其中：具有保育员资格证数",
         true,
         true,
         song16},
        {"编辑框11", "QLineEdit", "分组框2", {576, 151, 68, 24}, "", true, true, song16},
        {"标签42",
         "QLabel",
         "分组框2",
         {218, -87, 328, 40},
         "请稍后，系统在努力导出数据......",
         true,
         false,
         {Type::song, 20}},
        // 分组框6
        {"标签38", "QLabel", "分组框6", {20, 26, 70, 24}, "占地面积", true, true, song16},
        {"编辑框12", "QLineEdit", "分组框6", {146, 26, 68, 24}, "", false, true, song16},
        {"标签45", "QLabel", "分组框6", {86, 30, 26, 16}, "(m2)", true, true, unit_type},
        {"标签40", "QLabel", "分组框6", {230, 26, 80, 24}, "占用教师数", true, true, song16},
        {"编辑框14", "QLineEdit", "分组框6", {347, 26, 68, 24}, "", false, true, song16},
        {"标签14", "QLabel", "分组框6", {315, 32, 26, 16}, "(人)", true, true, unit_type},
        {"标签39", "QLabel", "分组框6", {20, 65, 70, 24}, "占用教室", true, true, song16},
        {"编辑框13", "QLineEdit", "分组框6", {146, 65, 68, 24}, "", false, true, song16},
        {"标签13", "QLabel", "分组框6", {87, 70, 26, 16}, "(间)", true, true, unit_type},
        {"标签35", "QLabel", "分组框6", {230, 65, 46, 24}, "保育费", true, true, song16},
        {"编辑框15", "QLineEdit", "分组框6", {348, 65, 68, 24}, "", true, true, song16},
        {"标签43", "QLabel", "分组框6", {279, 68, 64, 16}, "(元/生学期)", true, true, unit_type},
        {"标签37", "QLabel", "分组框6", {442, 25, 70, 24}, "法人代表", true, true, song16},
        {"编辑框16", "QLineEdit", "分组框6", {525, 25, 143, 24}, "", true, true, song16},
        {"标签41", "QLabel", "分组框6", {442, 64, 70, 24}, "联系电话", true, true, song16},
        {"编辑框17", "QLineEdit", "分组框6", {525, 64, 95, 24}, "", true, true, song16},
        {"按钮4", "QPushButton", "分组框6", {486, 100, 48, 32}, "上一个", true, true, window_type},
        {"按钮5", "QPushButton", "分组框6", {547, 100, 48, 32}, "下一个", true, true, window_type},
        {"按钮6", "QPushButton", "分组框6", {611, 99, 48, 32}, "保  存", true, false, window_type},
        // 分组框7
        {"标签20",
         "QLabel",
         "分组框7",
         {24, 32, 232, 24},
         "请输入需查询幼儿园名字或编码",
         true,
         true,
         song16},
        {"标签19", "QLabel", "分组框7", {24, 86, 64, 24}, "幼儿园名称", true, true, window_type},
        {"编辑框36", "QLineEdit", "分组框7", {100, 86, 88, 32}, "", true, true, song16},
        {"按钮3", "QPushButton", "分组框7", {216, 84, 48, 32}, "确定", true, true, song16},
    };
    return controls;
}

// Compares in both directions: each row is looked up in the window, then the window's controls are
// looked up in the table. A control that is added, removed or renamed therefore fails here until
// its row is changed as well.
TEST_F(PssummaryWindowTest, PlacesEveryControlInItsStartStateAndType) {
    // families() returns the names that were asked for, not the face the system found, so this
    // holds on a machine without 宋体.
    EXPECT_EQ(window_.font().families(), bureau_windows::song_families());
    // At 96 dots per inch, 9 points are 9 * 96 / 72 = 12 pixels.
    EXPECT_EQ(window_.font().pixelSize(), 12) << "宋体 at 9 points";
    std::set<QString> listed;
    for (const PlacedControl& expected : placed_controls()) {
        // Noted before the check, so that the reverse search below knows the name even if the
        // control's own check fails.
        listed.insert(QString::fromUtf8(expected.name));
        // 标签42 stands outside its group, so it is placed on the window; it is checked against
        // its group's corner like every other control.
        bureau_windows::expect_placed(window_, expected, expected.name != std::string("标签42"));
    }
    // The table holds every control of the window, and at start only the welcome label shows.
    for (QWidget* widget : window_.centralWidget()->findChildren<QWidget*>()) {
        // findChildren goes down through all levels and also returns widgets that Qt builds inside
        // its own controls, such as the line edit within a QDateEdit. Just those that is_control
        // accepts need a row.
        if (!bureau_windows::is_control(*widget)) continue;
        EXPECT_TRUE(listed.count(widget->objectName())) << widget->objectName().toStdString();
    }
    bureau_windows::expect_only_shown(window_, QStringLiteral("标签44"));
}

TEST_F(PssummaryWindowTest, OffersTheDropDownItemsWithNothingChosen) {
    const std::pair<const char*, QStringList> lists[] = {
        {"组合框1",
         {"市直", "甲区", "乙区", "丙开发区", "丁特区", "戊市", "己县", "庚县", "辛县", "壬县",
          "癸县"}},
        {"组合框2", {"县城及以上", "乡镇中心幼儿园", "其他"}},
        {"组合框3", {"取得", "未取得"}},
        {"组合框4", {"合格", "基本合格", "不合格"}},
    };
    for (const auto& [name, items] : lists) {
        bureau_windows::expect_drop_down(window_, QString::fromUtf8(name), items);
    }
    // The fixture's clock stands still, so the expected date does not depend on the day the test
    // runs.
    EXPECT_EQ(control<QDateEdit>("日期框1").date(), clock_.today());
}

TEST_F(PssummaryWindowTest, WelcomesInFiveLines) {
    // The five lines are the greeting, an empty line, the system's name, a line of 13 spaces and
    // the edition. The last newline ends the fifth line, and the blanks at the start of a line are
    // part of the text, so trimming them would fail here.
    EXPECT_EQ(control<QLabel>("标签44").text(),
              QString(13, u' ') +
                  QStringLiteral("欢迎使用\n\n青岚市教育局学前班年检填报汇总系统\n") +
                  QString(13, u' ') + u'\n' + QString(12, u' ') + QStringLiteral("教育局专版\n"));
}

TEST_F(PssummaryWindowTest, HasItsMenusThenTheSeasonMenuWithoutShortcuts) {
    // MenuItem nests: an entry's last member holds its submenu, and an empty list marks a plain
    // command. 历史数据 is three levels deep, with the year items below 浏览历年数据. Vectors compare
    // element by element, so a moved entry fails as a missing one does, and the season menu has to
    // come last.
    const std::vector<MenuItem> expected{
        {"数据处理",
         true,
         {{"数据导入", true, {}},
          {"年检操作", true, {}},
          {"数据统计", false, {}},
          {"数据填报", false, {}},
          {"退出系统", true, {}}}},
        {"历史数据",
         true,
         {{"浏览历年数据", true, bureau_windows::year_items(QStringLiteral("查看%1年"))}}},
        {"文件操作",
         true,
         {{"浏览数据", true, {}},
          {"查询数据", true, {}},
          {"修改数据", false, {}},
          {"导出上报数据库", true, {}},
          {"导出汇总Excel表格", true, {}},
          {"导出统计Excel表格", true, {}}}},
        bureau_windows::season_menu(),
    };
    EXPECT_EQ(bureau_windows::menu_bar(window_), expected);
}

TEST_F(PssummaryWindowTest, ExitSystemRemindsToSaveAndEndsTheEventLoopWithZero) {
    // The answer is scripted first because the reminder comes up while the command is still
    // running, when the test has no chance to reply.
    dialogs_.answer_ok();
    // The command is handed over as a lambda so that it runs under the event loop it is to end;
    // exit_code_of returns the code that loop finished with.
    EXPECT_EQ(test_support::exit_code_of([this] { menu("退出系统"); }), 0);
    // ElementsAre with one matcher accepts exactly one message, so a second dialog on the way out
    // would fail too.
    EXPECT_THAT(dialogs_.take_messages(),
                ElementsAre(ok_message(QStringLiteral("请保存数据后退出！"))));
}

TEST_F(PssummaryWindowTest, OpeningTheYearSubmenuHidesEveryPanel) {
    const char* panels[] = {"标签44",  "分组框1", "分组框2",  "分组框6",
                            "分组框7", "标签46",  "编辑框35", "按钮2"};
    // At start just the welcome label shows, so without this step the other panels would pass the
    // check below even if opening the submenu hid nothing.
    for (const char* name : panels) control(name).show();
    // Only the submenu opens: none of its items is chosen, so nothing is searched or said.
    QMenu* years = nullptr;
    // The submenu is found by its title because it hangs below 历史数据 and is not an entry of the bar
    // itself; findChildren searches the deeper levels as well.
    for (QMenu* found : window_.menuBar()->findChildren<QMenu*>()) {
        if (found->title() == QStringLiteral("浏览历年数据")) years = found;
    }
    // An assertion that ends the test, since the pointer is used on the next line.
    ASSERT_NE(years, nullptr);
    // popup() announces the menu with aboutToShow and returns at once, where exec() would wait for
    // a choice. The position does not matter here.
    years->popup(window_.mapToGlobal(QPoint(0, 0)));
    years->close();
    for (const char* name : panels) EXPECT_FALSE(control(name).isVisible()) << name;
    EXPECT_TRUE(dialogs_.messages().empty());
}

// Pixels of a picture dark enough to be text.
int dark_pixels(const QImage& image) {
    // qGray runs from 0 for black to 255 for white, so black strokes count, while a light
    // background and the pale edges of smoothed letters do not.
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 100) ++count;
        }
    }
    return count;
}

// Qt clips a child widget to its parent, so a plain child of 分组框2 could not be seen above the
// group's top edge. The label has to be drawn there all the same and still come and go with the
// group. The test compares pictures of that one spot, taken before and after each change of state.
TEST_F(PssummaryWindowTest, TheProgressLabelIsDrawnAboveItsGroupAndOnlyWithIt) {
    QWidget* surface = window_.centralWidget();
    auto& group = control("分组框2");
    auto& label = control<QLabel>("标签42");
    // With the group at (46, 135) the place starts at (46 + 218, 135 - 87) = (264, 48) and is 328
    // by 40 pixels, so it ends at x 591 and y 87.
    const QRect place = QRect(218, -87, 328, 40).translated(group.pos());
    // bottom() is the last row inside the rectangle, here 87 against the group's top at 135.
    // Because the two do not overlap, hiding the group itself changes nothing in the pictures.
    ASSERT_LT(place.bottom(), group.y()) << "wholly above the group's top edge";
    const auto picture = [&] { return bureau_windows::picture_of(*surface, place); };
    // 分组框2 has to show for its label to show, and 分组框1 gives the background the label is drawn on.
    // Both must stand before the first picture, or later ones would differ for reasons other than
    // the label.
    for (QGroupBox* other : surface->findChildren<QGroupBox*>()) other->show();
    const QImage without_label = picture();

    label.show();
    EXPECT_TRUE(label.isVisible());
    const QImage with_label = picture();
    // If the label drew nothing, the two counts would be equal; the margin of 100 asks for real
    // lettering and not a few changed pixels.
    EXPECT_GT(dark_pixels(with_label), dark_pixels(without_label) + 100);
    // It lies over 分组框1 but lets the mouse through to it.
    QWidget* under_mouse = surface->childAt(place.center());
    ASSERT_NE(under_mouse, nullptr);
    // The centre (427, 67) is (381, 60) inside 分组框1, which falls on 标签5, so a child of the group
    // is the usual find. isAncestorOf is false for the widget itself, hence the second comparison
    // for a hit on the bare group.
    EXPECT_TRUE(control("分组框1").isAncestorOf(under_mouse) || under_mouse == &control("分组框1"));

    group.hide();
    EXPECT_FALSE(label.isVisible());
    // isHidden() tells the widget's own state and isVisible() whether it can be seen, so a label
    // that goes with its group is neither visible nor hidden.
    EXPECT_FALSE(label.isHidden()) << "its own state stays as the command set it";
    // Compared pixel for pixel, so any remnant of the label would show.
    EXPECT_EQ(picture(), without_label);
    // The label is not shown again by the test: it has to return from its kept state alone.
    group.show();
    EXPECT_TRUE(label.isVisible());
    EXPECT_EQ(picture(), with_label);
}

}  // namespace
}  // namespace inspection::pssummary
