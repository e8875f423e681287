// Entering the record: what each box warns about when the user leaves it, in which order, and
// when a box runs its handler at all.
#include <gmock/gmock.h>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "common/ui/qt_dialogs.h"

#include "kgfill_window_fixture.h"

namespace inspection::kgfill {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The window starts on the welcome panel with its entry boxes hidden, so the constructor gives the
// menu command before a test types anything. The base fixture has by then shown and activated the
// window, and its destructor fails a test that queued more answers than message boxes appeared.
class FieldEntryTest : public KgfillWindowTest {
protected:
    FieldEntryTest() { driver_.trigger_menu_item(QStringLiteral("数据填报")); }

    // Enters a box whose own leave warns with the given message.
    void enter_with_warning(const QString& box, const QString& text) {
        // The answer is queued first because the warning shows inside enter, while Tab moves the
        // focus. The message is then taken away unchecked, so that a later take_messages returns
        // only what the step under test produced. A box that stays quiet here leaves an unused
        // answer, which fails the test at its end.
        dialogs_.answer_ok();
        enter(box, text);
        dialogs_.take_messages();
    }
    // Leaving 编辑框12 asks for both drop-downs while either has no choice. Tests that pass through
    // that box for another reason call this first, otherwise the extra message would mix with the
    // one they expect.
    void choose_nature_and_grade() {
        driver_.pick_item(QStringLiteral("组合框4"), QStringLiteral("独立园"));
        driver_.pick_item(QStringLiteral("组合框6"), QStringLiteral("二级幼儿园"));
    }
};

// One box left with one text: the warning it gives, if any.
struct RangeCase {
    const char* box;
    const char* text;
    const char* title;  // nullptr: no warning
    // Read only when title is set; the quiet rows pass nullptr for both.
    const char* warning;
};

// GoogleTest finds this overload by its argument type and prints the box and its text when a row
// fails, in place of the raw bytes of four pointers.
void PrintTo(const RangeCase& c, std::ostream* out) { *out << c.box << " \"" << c.text << "\""; }

class RangeCheckTest : public FieldEntryTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(RangeCheckTest, WarnsOnceWhenTheFigureLeavesItsRange) {
    const RangeCase& c = GetParam();
    // Stays empty for a quiet row, so the comparison below also fails on a warning that should not
    // have come.
    std::vector<Message> expected;
    if (c.title)
        expected.push_back(ok_message(QString::fromUtf8(c.warning), QString::fromUtf8(c.title)));
    // Queues one answer for a warning row and none for a quiet row. The fixture counts unused
    // answers at the end, so the number has to match the boxes that really show.
    dialogs_.answer_ok(int(expected.size()));
    enter(QString::fromUtf8(c.box), QString::fromUtf8(c.text));
    EXPECT_EQ(dialogs_.take_messages(), expected);
    EXPECT_EQ(control<QLineEdit>(QString::fromUtf8(c.box)).text(), QString::fromUtf8(c.text))
        << "a warning leaves the text as typed";
}

// Titles and texts are kept as UTF-8 literals, which live for the whole run, so the parameter rows
// can hold plain pointers and use nullptr for no warning. The tests turn them into QString at the
// point of use.
constexpr const char* site_title = "总占地面积错误提示";
constexpr const char* site = "数据输入有误，总占地面积超出范围，请仔细检查！";
constexpr const char* floor_title = "总建筑面积错误提示";
constexpr const char* floor_area = "数据输入有误，总建筑面积超出范围，请仔细检查！";
constexpr const char* outdoor_title = "总活动场地错误提示";
constexpr const char* outdoor = "数据输入有误，总活动场地超出范围，请仔细检查！";
constexpr const char* classes_title = "班级总数错误提示";
constexpr const char* classes = "数据输入有误，班级数量超出范围，请仔细检查！";
constexpr const char* buses_title = "校车数量错误提示";
constexpr const char* buses = "数据输入有误，校车数量超出范围，请仔细检查！";
constexpr const char* care_title = "保育费错误提示";
constexpr const char* care = "数据输入有误，保育费超出范围，请仔细检查！";
constexpr const char* living_title = "生活费错误提示";
constexpr const char* living = "数据输入有误，生活费超出范围，请仔细检查！";
constexpr const char* fare_title = "乘车费错误提示";
constexpr const char* fare = "数据输入有误，乘车费超出范围，请仔细检查！";

// The limits themselves pass: 100 in 编辑框36, 10000 and 1 in 编辑框28. A shortfall of 0.00000005 is
// still accepted while 0.0001 warns, so the tolerance lies between the two. Empty text behaves
// like zero: it warns where the lower limit is above zero, as in 编辑框36 and 编辑框28, and passes in
// 编辑框11 and 编辑框33, whose range starts at zero. Text that is no number warns in 编辑框36 as empty text
// does.
INSTANTIATE_TEST_SUITE_P(OwnRanges, RangeCheckTest,
                         ::testing::Values(RangeCase{"编辑框36", "100", nullptr, nullptr},
                                           RangeCase{"编辑框36", "99.9999", site_title, site},
                                           RangeCase{"编辑框36", "99.99999995", nullptr,
                                                     nullptr},  // within the tolerance
                                           RangeCase{"编辑框36", "", site_title, site},
                                           RangeCase{"编辑框36", "很大", site_title, site},
                                           RangeCase{"编辑框36", "250000", nullptr, nullptr},
                                           RangeCase{"编辑框37", "100", nullptr, nullptr},
                                           RangeCase{"编辑框37", "99", floor_title, floor_area},
                                           RangeCase{"编辑框38", "10", nullptr, nullptr},
                                           RangeCase{"编辑框38", "9.9", outdoor_title, outdoor},
                                           RangeCase{"编辑框11", "100", nullptr, nullptr},
                                           RangeCase{"编辑框11", "100.5", classes_title, classes},
                                           RangeCase{"编辑框11", "-1", classes_title, classes},
                                           RangeCase{"编辑框11", "", nullptr, nullptr},
                                           RangeCase{"编辑框32", "10", nullptr, nullptr},
                                           RangeCase{"编辑框32", "11", buses_title, buses},
                                           RangeCase{"编辑框32", "-0.5", buses_title, buses},
                                           RangeCase{"编辑框28", "10000", nullptr, nullptr},
                                           RangeCase{"编辑框28", "10000.01", care_title, care},
                                           RangeCase{"编辑框28", "1", nullptr, nullptr},
                                           RangeCase{"编辑框28", "0.5", care_title, care},
                                           RangeCase{"编辑框28", "", care_title, care},
                                           RangeCase{"编辑框31", "99", nullptr, nullptr},
                                           RangeCase{"编辑框31", "99.5", living_title, living},
                                           RangeCase{"编辑框31", "-1", living_title, living},
                                           RangeCase{"编辑框33", "5000", nullptr, nullptr},
                                           RangeCase{"编辑框33", "5001", fare_title, fare},
                                           RangeCase{"编辑框33", "-1", fare_title, fare},
                                           RangeCase{"编辑框33", "", nullptr, nullptr}));

// A part and its whole entered in their boxes, then the later box that compares them left.
struct RelationCase {
    // Box and text pairs, entered in this order; a box must come before the one that compares it,
    // since a figure reaches its slot when its box is left.
    std::vector<std::pair<const char*, const char*>> entries;
    // Left last, with a valid figure of its own; the warning concerns the boxes entered before it.
    const char* checking_box;
    const char* title;  // nullptr: no warning
    const char* warning;
};

// Prints which box checks and what is expected of it, so a failing row can be recognised without
// listing its entries.
void PrintTo(const RelationCase& c, std::ostream* out) {
    *out << c.checking_box << (c.title ? " warns" : " is quiet");
}

class RelationCheckTest : public FieldEntryTest,
                          public ::testing::WithParamInterface<RelationCase> {};

TEST_P(RelationCheckTest, WarnsWhenThePartExceedsItsWholeInTheSlots) {
    const RelationCase& c = GetParam();
    // Some rows go through 编辑框12, which would otherwise ask for nature and grade and break the
    // assertion that the entries are quiet.
    choose_nature_and_grade();
    for (const auto& [box, text] : c.entries)
        enter(QString::fromUtf8(box), QString::fromUtf8(text));
    // Stops the test here, because a warning from an entry would be counted as one from the
    // checking box. It looks at the messages without taking them, which is enough as the list must
    // be empty.
    ASSERT_THAT(dialogs_.messages(), IsEmpty()) << "the entries themselves are within range";
    std::vector<Message> expected;
    if (c.title)
        expected.push_back(ok_message(QString::fromUtf8(c.warning), QString::fromUtf8(c.title)));
    dialogs_.answer_ok(int(expected.size()));
    // The figure 1 plays no part in the comparison. With 20 in 编辑框12 and 21 in 编辑框13, leaving
    // 编辑框14 warns about the 21, whatever 编辑框14 itself holds within its range.
    enter(QString::fromUtf8(c.checking_box), QStringLiteral("1"));
    EXPECT_EQ(dialogs_.take_messages(), expected);
}

constexpr const char* girls_title = "女生总数错误提示";
constexpr const char* girls = "数据输入有误，女生总数超出范围，请仔细检查！";
constexpr const char* inclusive_title = "普惠总数错误提示";
constexpr const char* inclusive = "数据输入有误，普惠幼儿总数超出范围，请仔细检查！";
constexpr const char* paid_title = "财政供给总数错误提示";
constexpr const char* paid = "数据输入有误，财政供给总数超出范围，请仔细检查！";
constexpr const char* care_workers_title = "保育员资格总数错误提示";
constexpr const char* care_workers = "数据输入有误，保育员资格总数超出范围，请仔细检查！";
constexpr const char* principals_title = "园长资格总数错误提示";
constexpr const char* principals = "数据输入有误，园长资格总数超出范围，请仔细检查！";
constexpr const char* others_title = "其他人员总数错误提示";
constexpr const char* others = "数据输入有误，其他人员总数超出范围，请仔细检查！";

// Children enrolled 100 in classes of 40, 30 and 30, so that the girls' box finds its balance.
RelationCase girls_case(const char* girls_count, const char* title, const char* warning) {
    // 40 + 30 + 30 equals the 100 enrolled, so leaving 编辑框8 says nothing even for 101 girls. The
    // comparison of girls with enrolled comes one box later, in 编辑框9.
    return {{{"编辑框4", "100"},
             {"编辑框5", "40"},
             {"编辑框6", "30"},
             {"编辑框7", "30"},
             {"编辑框8", girls_count}},
            "编辑框9",
            title,
            warning};
}

// A part equal to its whole passes and a larger one warns: 50 of 50 is quiet, 60 of 50 is not. The
// girls' figure of 100.00000005 against 100 is quiet too, which shows that these comparisons have
// a tolerance like the range checks. Rows that leave out the girls still pass through 编辑框9
// quietly, as its own comparison then finds an empty slot for them.
INSTANTIATE_TEST_SUITE_P(
    PartsAndWholes, RelationCheckTest,
    ::testing::Values(
        girls_case("101", girls_title, girls), girls_case("100", nullptr, nullptr),
        girls_case("100.00000005", nullptr, nullptr),
        RelationCase{
            {{"编辑框4", "50"}, {"编辑框9", "60"}}, "编辑框10", inclusive_title, inclusive},
        RelationCase{{{"编辑框4", "50"}, {"编辑框9", "50"}}, "编辑框10", nullptr, nullptr},
        RelationCase{{{"编辑框12", "20"}, {"编辑框13", "21"}}, "编辑框14", paid_title, paid},
        RelationCase{{{"编辑框12", "20"}, {"编辑框13", "20"}}, "编辑框14", nullptr, nullptr},
        RelationCase{
            {{"编辑框14", "6"}, {"编辑框15", "7"}}, "编辑框16", care_workers_title, care_workers},
        RelationCase{{{"编辑框14", "6"}, {"编辑框15", "5"}}, "编辑框16", nullptr, nullptr},
        RelationCase{
            {{"编辑框16", "2"}, {"编辑框17", "3"}}, "编辑框18", principals_title, principals},
        RelationCase{{{"编辑框18", "4"}, {"编辑框19", "5"}}, "编辑框20", others_title, others},
        RelationCase{{{"编辑框18", "4"}, {"编辑框19", "4"}}, "编辑框20", nullptr, nullptr}));

// Two faults are typed at once: the classes add up to 90 against 100 enrolled, and 120 girls
// exceed the 100. 编辑框8 reports the first and 编辑框9 the second.
TEST_F(FieldEntryTest, GirlsBoxWarnsAboutTheClassBalanceBeforeStoringItsFigure) {
    enter(QStringLiteral("编辑框4"), QStringLiteral("100"));
    for (const char* box : {"编辑框5", "编辑框6", "编辑框7"})
        enter(QString::fromUtf8(box), QStringLiteral("30"));
    // One answer, because 编辑框8 does not comment on its own figure of 120.
    dialogs_.answer_ok();
    enter(QStringLiteral("编辑框8"), QStringLiteral("120"));
    EXPECT_THAT(dialogs_.take_messages(),
                ElementsAre(ok_message(
                    QStringLiteral("数据输入有误，幼儿总数与各年级数据无法平衡，请仔细检查！"),
                    QStringLiteral("幼儿总数错误提示"))));
    // The girls' figure was stored after the test: the next box compares it with the enrolled.
    dialogs_.answer_ok();
    // The warning that 120 exceeds 100 can only come if the earlier balance warning did not keep
    // 编辑框8 from storing its figure.
    enter(QStringLiteral("编辑框9"), QStringLiteral("1"));
    EXPECT_THAT(dialogs_.take_messages(),
                ElementsAre(ok_message(QString::fromUtf8(girls), QString::fromUtf8(girls_title))));
}

// One leave can give several warnings. ElementsAre fixes their order as well as their number.
TEST_F(FieldEntryTest, AllStaffBoxAsksForNatureAndGradeBeforeTheMigrantChildren) {
    enter(QStringLiteral("编辑框4"), QStringLiteral("3"));
    // Sets the text without moving the focus, so the leave handler of 编辑框9 does not run for this
    // figure.
    control<QLineEdit>(QStringLiteral("编辑框9")).setText(QStringLiteral("0"));
    // Five is more than the 3 in 编辑框4, yet 编辑框10 stays quiet about it; the complaint comes when
    // 编辑框12 is left.
    enter(QStringLiteral("编辑框10"), QStringLiteral("5"));
    // Both answers must be waiting before the Tab, since the two boxes follow each other within
    // the same leave.
    dialogs_.answer_ok(2);
    enter(QStringLiteral("编辑框12"), QStringLiteral("20"));
    EXPECT_THAT(
        dialogs_.take_messages(),
        ElementsAre(ok_message(QStringLiteral("园所基本情况未填写完善，请重新填写！"),
                               QStringLiteral("错误提示")),
                    ok_message(QStringLiteral("数据输入有误，务工幼儿总数超出范围，请仔细检查！"),
                               QStringLiteral("务工子女总数错误提示"))));
}

TEST_F(FieldEntryTest, AllStaffBoxAsksAsLongAsEitherDropDownHasNoChoice) {
    // Only the nature is chosen, which is not enough: the question comes as if both were missing.
    driver_.pick_item(QStringLiteral("组合框4"), QStringLiteral("民办"));
    dialogs_.answer_ok();
    enter(QStringLiteral("编辑框12"), QStringLiteral("20"));
    EXPECT_THAT(dialogs_.take_messages(),
                ElementsAre(ok_message(QStringLiteral("园所基本情况未填写完善，请重新填写！"),
                                       QStringLiteral("错误提示"))));
    driver_.pick_item(QStringLiteral("组合框6"), QStringLiteral("三级幼儿园"));
    // The same figure is entered again with no answer queued. With both choices made the box is
    // quiet, and the empty 编辑框10 gives it nothing to say about migrant children.
    enter(QStringLiteral("编辑框12"), QStringLiteral("20"));
    EXPECT_THAT(dialogs_.take_messages(), IsEmpty());
}

// A warning does not reject the figure, so three out-of-range figures stay in the form: 20000
// above 10000, 120 above 99 and 11 above 10. The address box finds them again and reports them
// with other texts than their own boxes use, under the same titles.
TEST_F(FieldEntryTest, AddressBoxRetestsTheFeesInOrderWithItsOwnWording) {
    enter_with_warning(QStringLiteral("编辑框28"), QStringLiteral("20000"));
    enter_with_warning(QStringLiteral("编辑框31"), QStringLiteral("120"));
    enter_with_warning(QStringLiteral("编辑框32"), QStringLiteral("11"));
    // Three answers for one leave, one per figure that is still out of range.
    dialogs_.answer_ok(3);
    enter(QStringLiteral("编辑框29"), QStringLiteral("青岚市甲区海滨路18号"));
    EXPECT_THAT(dialogs_.take_messages(),
                ElementsAre(ok_message(QStringLiteral("保育费输入有误，请仔细检查！"),
                                       QString::fromUtf8(care_title)),
                            ok_message(QStringLiteral("生活费输入有误，请仔细检查！"),
                                       QString::fromUtf8(living_title)),
                            ok_message(QStringLiteral("校车数量输入有误，请仔细检查！"),
                                       QString::fromUtf8(buses_title))));
}

TEST_F(FieldEntryTest, AddressBoxLetsTheCareFeeDownToZeroAndBusesBelowZero) {
    // 0.5 is below the limit of 1 in the fee's own box, but the address box accepts it because its
    // lower limit is zero. The same goes for the -3 buses, which the address box lets pass.
    enter_with_warning(QStringLiteral("编辑框28"), QStringLiteral("0.5"));
    enter_with_warning(QStringLiteral("编辑框32"), QStringLiteral("-3"));
    enter(QStringLiteral("编辑框29"), QStringLiteral("地址"));
    EXPECT_THAT(dialogs_.take_messages(), IsEmpty());

    // Now the care fee is below zero, which the address box does reject. The buses still stand at
    // -3 from before, so the two messages expected below also show that they remain unreported.
    enter_with_warning(QStringLiteral("编辑框28"), QStringLiteral("-0.5"));
    enter_with_warning(QStringLiteral("编辑框31"), QStringLiteral("-2"));
    dialogs_.answer_ok(2);
    enter(QStringLiteral("编辑框29"), QStringLiteral("地址"));
    EXPECT_THAT(dialogs_.take_messages(),
                ElementsAre(ok_message(QStringLiteral("保育费输入有误，请仔细检查！"),
                                       QString::fromUtf8(care_title)),
                            ok_message(QStringLiteral("生活费输入有误，请仔细检查！"),
                                       QString::fromUtf8(living_title))));
}

TEST_F(FieldEntryTest, AddressBoxTakesTheBusFareFromItsBoxEvenBeforeThatBoxWasLeft) {
    // The fare is typed but its box never left by the user, so only the address box sees it.
    driver_.type_into(QStringLiteral("编辑框33"), QStringLiteral("6000"));
    // The single answer is for the address box: 6000 is above the fare's limit of 5000, and typing
    // alone has raised no warning.
    dialogs_.answer_ok();
    enter(QStringLiteral("编辑框29"), QStringLiteral("地址"));
    EXPECT_THAT(dialogs_.take_messages(),
                ElementsAre(ok_message(QStringLiteral("乘车费输入有误，请仔细检查！"),
                                       QString::fromUtf8(fare_title))));
    // Leaving 编辑框33 itself with a negative fare would warn, as its range row with -1 shows; here
    // that box is again not left with Tab.
    driver_.type_into(QStringLiteral("编辑框33"), QStringLiteral("-10"));
    enter(QStringLiteral("编辑框29"), QStringLiteral("地址"));
    EXPECT_THAT(dialogs_.take_messages(), IsEmpty()) << "no lower bound for the fare here";
}

TEST_F(FieldEntryTest, LeavingByClickOrBacktabRunsTheHandlerToo) {
    driver_.type_into(QStringLiteral("编辑框36"), QStringLiteral("50"));
    dialogs_.answer_ok();
    // The click gives the focus to 编辑框30, which makes 编辑框36 lose it just as Tab would.
    driver_.click(QStringLiteral("编辑框30"));
    EXPECT_THAT(dialogs_.take_messages(),
                ElementsAre(ok_message(QString::fromUtf8(site), QString::fromUtf8(site_title))));

    driver_.type_into(QStringLiteral("编辑框37"), QStringLiteral("50"));
    dialogs_.answer_ok();
    // Backtab goes from 编辑框37 back to 编辑框36, which still holds 50. Being entered does not run a
    // handler, so the site warning is not repeated.
    driver_.press_backtab();
    EXPECT_THAT(dialogs_.take_messages(), ElementsAre(ok_message(QString::fromUtf8(floor_area),
                                                                 QString::fromUtf8(floor_title))));
}

TEST_F(FieldEntryTest, AWarningTakingTheFocusRunsNoOtherBoxAndWarnsOnce) {
    // Makes the scripted message take the focus as a real box does; by default the other tests run
    // without that focus change.
    dialogs_.take_focus_while_shown(true);
    driver_.type_into(QStringLiteral("编辑框36"), QStringLiteral("50"));
    dialogs_.answer_ok();
    // Tab brings the focus to the empty 编辑框37, whose own check would warn if it ran when the
    // warning takes the focus away from it.
    driver_.press_tab();
    // Had the check of 编辑框37 run too, a floor area warning would follow in this list.
    EXPECT_THAT(dialogs_.take_messages(),
                ElementsAre(ok_message(QString::fromUtf8(site), QString::fromUtf8(site_title))));
    // Once the warning is gone the focus is where Tab had sent it, so the user goes on in the next
    // box.
    EXPECT_EQ(driver_.focused_control(), QStringLiteral("编辑框37"));
}

TEST_F(FieldEntryTest, AMenuOrAnotherWindowTakingTheFocusRunsNoHandler) {
    // 50 is out of range and would warn on a real leave, so silence about it shows that the
    // handler did not run.
    driver_.type_into(QStringLiteral("编辑框36"), QStringLiteral("50"));
    // A year without archive: the command only tells so and leaves the form as it was.
    dialogs_.answer_ok();
    driver_.trigger_menu_item(QStringLiteral("查看2015年数据"));
    // Switched on after the menu command, so it applies to the second message alone.
    dialogs_.take_focus_while_shown(true);
    dialogs_.answer_ok();
    // Called on the dialogs directly, not through the form, to stand for a window that has nothing
    // to do with the boxes.
    dialogs_.message(QStringLiteral("另一个窗口"), QString(), ui::Buttons::ok);
    EXPECT_THAT(dialogs_.take_messages(),
                ElementsAre(ok_message(QStringLiteral("对不起，没有找到你需要的数据！")),
                            ok_message(QStringLiteral("另一个窗口"))));
    // The user has not left the box, so its warning is still to come when they do.
    EXPECT_EQ(driver_.focused_control(), QStringLiteral("编辑框36"));
}

TEST_F(FieldEntryTest, ComparesTheSlotsNotTheBoxesRightAfterALoad) {
    // A record of fifty empty fields in which two are then filled: more girls than children, which
    // would warn if the boxes were compared.
    Record record(50);
    field(record, kindergarten::girls) = QStringLiteral("200");
    field(record, kindergarten::children) = QStringLiteral("100");
    store_records({record});
    // The constructor opened the form before this record was stored, so the command is given again
    // to load it.
    driver_.trigger_menu_item(QStringLiteral("数据填报"));
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("编辑框8")).text(), QStringLiteral("200"));
    // 编辑框8 shows 200, but loading fills the boxes without leaving them. The comparison therefore
    // works on two empty slots.
    enter(QStringLiteral("编辑框9"), QStringLiteral("5"));
    EXPECT_THAT(dialogs_.take_messages(), IsEmpty()) << "the slots are still empty after the load";

    // Once both boxes have been left, their slots hold the loaded figures.
    enter(QStringLiteral("编辑框4"), QStringLiteral("100"));
    // Typed and left in two steps so that the answer can be queued between them; the effect is
    // that of enter.
    driver_.type_into(QStringLiteral("编辑框8"), QStringLiteral("200"));
    dialogs_.answer_ok();
    driver_.press_tab();
    dialogs_.take_messages();  // the class balance: no classes were loaded
    // The slots now hold 200 and 100, so the same figure in 编辑框9 that was quiet before gives the
    // warning.
    dialogs_.answer_ok();
    enter(QStringLiteral("编辑框9"), QStringLiteral("5"));
    EXPECT_THAT(dialogs_.take_messages(),
                ElementsAre(ok_message(QString::fromUtf8(girls), QString::fromUtf8(girls_title))));
}

// The real message boxes over a real window: each warning box takes the focus while it shows.
class CountingQtDialogs : public ui::QtDialogs {
public:
    // The text is recorded before the real box opens, because the base call returns only when the
    // box has been answered. The answer is passed on unchanged.
    ui::Answer message(const QString& text, const QString& title, ui::Buttons buttons) override {
        texts.push_back(text);
        return ui::QtDialogs::message(text, title, buttons);
    }
    std::vector<QString> texts;
};

// Built without the fixture, whose dialogs are scripted. The dialogs are created before the
// window, which is given a reference to them, and learn their parent afterwards.
TEST(RealMessageBoxTest, AWarningBoxRunsNoOtherHandlerAndEachLeaveWarnsOnce) {
    test_support::TemporaryProgramDir dir;
    CountingQtDialogs dialogs;
    test_support::FixedClock clock{QDate(2021, 6, 15)};
    MainWindow window(dir.path(), dialogs, clock);
    dialogs.set_parent(&window);
    test_support::show_and_activate(window);
    test_support::WidgetDriver driver(window);
    driver.trigger_menu_item(QStringLiteral("数据填报"));
    // The user answers every box that shows with Return.
    QTimer user;
    // An interval of zero fires whenever the event loop has nothing else to do, and that includes
    // the loop a modal box runs while it waits.
    user.setInterval(0);
    QObject::connect(&user, &QTimer::timeout, [] {
        // Between warnings no modal widget exists and the tick does nothing.
        if (QWidget* box = QApplication::activeModalWidget()) QTest::keyClick(box, Qt::Key_Return);
    });
    // Must run before the first warning: press_tab does not come back until the box it caused has
    // been answered.
    user.start();

    // When a box closes, the window manager makes the window active again; offscreen the test
    // does it.
    driver.type_into(QStringLiteral("编辑框36"), QStringLiteral("50"));
    driver.press_tab();
    test_support::show_and_activate(window);
    // One text shows both that 编辑框36 warned once and that the empty 编辑框37 kept quiet when the box
    // took the focus from it.
    EXPECT_THAT(dialogs.texts, ElementsAre(QString::fromUtf8(site)));
    EXPECT_EQ(driver.focused_control(), QStringLiteral("编辑框37"));
    // The empty 编辑框37 warns when the user leaves it, once.
    driver.press_tab();
    test_support::show_and_activate(window);
    // The texts are not cleared in between, so the site warning is still the first entry and the
    // second leave has added exactly one.
    EXPECT_THAT(dialogs.texts, ElementsAre(QString::fromUtf8(site), QString::fromUtf8(floor_area)));
    EXPECT_EQ(driver.focused_control(), QStringLiteral("编辑框38"));
}

}  // namespace
}  // namespace inspection::kgfill
