// 浏览数据, 查询数据 with its 确定, and the steps 上一个 and 下一个: which record the panel shows
// and how it shows it.
#include <gmock/gmock.h>
#include <QComboBox>

#include "common/ui/date_box.h"
#include "pssummary_window_fixture.h"

namespace inspection::pssummary {
namespace {

using ::testing::ElementsAre;

// The one message here that offers a choice: cancel keeps the class shown, and OK lets the step go
// on, possibly to a second message if the step finds no further record.
const Message reminder{QStringLiteral("该园还没有年检或年检结果没有保存，你确认暂时不年检？"),
                       QString(), ui::Buttons::ok_cancel};
const Message first_reached = ok_message(QStringLiteral("已经是第一条记录了！"));
const Message last_reached = ok_message(QStringLiteral("已经是最后一条记录了！"));
const Message not_found = ok_message(QStringLiteral("未查询到类似学前班！"));
const Message no_records = ok_message(QStringLiteral("数据文件中没有记录，没有可显示的数据！"));

// The edit boxes of the record panel and the field each shows.
const std::pair<const char*, int> box_fields[] = {{"编辑框1", preschool::name},
                                                  {"编辑框2", preschool::classes},
                                                  {"编辑框3", preschool::children},
                                                  {"编辑框4", preschool::girls},
                                                  {"编辑框5", preschool::inclusive_service},
                                                  {"编辑框6", preschool::migrant_children},
                                                  {"编辑框7", preschool::staff},
                                                  {"编辑框8", preschool::teachers},
                                                  {"编辑框9", preschool::certified_teachers},
                                                  {"编辑框10", preschool::carers},
                                                  {"编辑框11", preschool::certified_carers},
                                                  {"编辑框15", preschool::care_fee},
                                                  {"编辑框16", preschool::legal_representative},
                                                  {"编辑框17", preschool::telephone}};

// A class with a text of its own in every field, a district outside the drop-down's list, an
// opening date and the verdict 基本合格.
Record full_record() {
    Record record(preschool_field_count);
    // Field numbers count from 1 and the record's elements from 0, so field n holds 值n in element
    // n - 1. ShowsEveryFieldInItsControl builds the expected text from the field number, so a box
    // wired to a neighbouring field fails there.
    for (int n = 1; n <= preschool_field_count; ++n) record[n - 1] = QStringLiteral("值%1").arg(n);
    field(record, preschool::district) = QStringLiteral("己原区");
    field(record, preschool::opening_date) = QStringLiteral("2010年9月1日");
    field(record, preschool::verdict_qualified) = QString();
    // With the flags on either side blank, this one selects item 1 of 组合框4. VerdictShownTest
    // starts from that item.
    field(record, preschool::verdict_basically_qualified) = QStringLiteral("1");
    field(record, preschool::verdict_not_qualified) = QString();
    return record;
}

// A class with a verdict, so that stepping away from it asks nothing.
Record judged(const QString& name) {
    Record record = preschool_class(name);
    field(record, preschool::verdict_qualified) = QStringLiteral("1");
    return record;
}

// Steps shared by the tests below and by the two parameterised fixtures derived from this one.
// They drive the window by menu and control names, as an officer would.
class BrowseCommandsTest : public PssummaryWindowTest {
protected:
    QComboBox& drop_down(const char* name) { return control<QComboBox>(name); }
    // Holds no value when the date box shows no date, so a missing date can be told from a wrong
    // one.
    std::optional<QDate> shown_date() { return control<ui::DateBox>("日期框1").shown_date(); }
    void query(const QString& text) {
        // The menu comes first in each query because a match hides the query panel again. 按钮3 is
        // its 确定.
        menu("查询数据");
        driver_.type_into(QStringLiteral("编辑框36"), text);
        click("按钮3");
    }
};

TEST_F(BrowseCommandsTest, ShowsEveryFieldInItsControl) {
    store_records({full_record()});
    expect_messages([this] { menu("浏览数据"); }, {});
    for (const auto& [box, number] : box_fields) {
        EXPECT_EQ(text_of(box), QStringLiteral("值%1").arg(number)) << box;
    }
    // These three boxes belong to no field in box_fields and must stay empty, although the record
    // has text in nearly all its fields.
    for (const char* unused : {"编辑框12", "编辑框13", "编辑框14"}) {
        EXPECT_EQ(text_of(unused), QString()) << unused;
    }
    EXPECT_EQ(drop_down("组合框1").currentText(), QStringLiteral("己原区"));
    EXPECT_EQ(shown_date(), QDate(2010, 9, 1));
    EXPECT_EQ(drop_down("组合框4").currentText(), QStringLiteral("基本合格"));
    // A browsed record selects nothing in these two drop-downs, whatever its fields hold.
    EXPECT_EQ(drop_down("组合框2").currentIndex(), -1);
    EXPECT_EQ(drop_down("组合框3").currentIndex(), -1);
}

TEST_F(BrowseCommandsTest, ShowsAListedDistrictAsThatItem) {
    store_records({judged(QStringLiteral("甲班"))});
    menu("浏览数据");
    EXPECT_EQ(drop_down("组合框1").currentText(), QStringLiteral("甲区"));
    // The text alone would not prove a selection, since a district outside the list, such as 己原区,
    // is shown as text too. The index shows that the listed item itself was chosen.
    EXPECT_EQ(drop_down("组合框1").currentIndex(), 1);
}

// The stored texts of the three verdict flags, in the order 合格, 基本合格, 不合格, and the item of 组合框4
// they must select.
struct FlagCase {
    const char* m4;
    const char* m5;
    const char* m6;
    int item;  // -1: no selection
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FlagCase. Without it a failing case would be listed as the raw bytes of the struct.
void PrintTo(const FlagCase& given, std::ostream* out) {
    *out << '"' << given.m4 << "\" \"" << given.m5 << "\" \"" << given.m6 << '"';
}

class VerdictShownTest : public BrowseCommandsTest,
                         public ::testing::WithParamInterface<FlagCase> {};

TEST_P(VerdictShownTest, SelectsTheFirstFlagThatIsExactlyOne) {
    const FlagCase& given = GetParam();
    Record record = preschool_class(QStringLiteral("甲班"));
    field(record, preschool::verdict_qualified) = QString::fromUtf8(given.m4);
    field(record, preschool::verdict_basically_qualified) = QString::fromUtf8(given.m5);
    field(record, preschool::verdict_not_qualified) = QString::fromUtf8(given.m6);
    // The record before it has a verdict, so that a selection left over would show.
    store_records({full_record(), record});
    menu("浏览数据");
    // The step below must start from item 1, or a selection left over could not be noticed. A
    // record without a flag set then has to take the drop-down from 1 to -1.
    ASSERT_EQ(drop_down("组合框4").currentIndex(), 1);
    // No reminder is expected, because the record being left has a verdict of its own.
    expect_messages([this] { click("按钮5"); }, {});
    EXPECT_EQ(drop_down("组合框4").currentIndex(), given.item);
}

// The flags are tried in order and the first that is exactly 1 wins: with the second and third
// both set, item 1 is selected, not 2. A text such as 是 does not count, so the third flag decides
// there, and a 1 with a blank before it selects nothing.
INSTANTIATE_TEST_SUITE_P(Flags, VerdictShownTest,
                         ::testing::Values(FlagCase{"", "", "", -1}, FlagCase{"1", "", "", 0},
                                           FlagCase{"", "1", "", 1}, FlagCase{"", "", "1", 2},
                                           FlagCase{"", "1", "1", 1}, FlagCase{"1", "1", "1", 0},
                                           FlagCase{"是", "", "1", 2}, FlagCase{" 1", "", "", -1}));

TEST_F(BrowseCommandsTest, ShowsTheDateOnlyForADateText) {
    // The order matters: all rows run in one window, and the real date comes first. A date box not
    // cleared for the next record would still show 8 March 2015 when 不详 is displayed.
    const std::pair<const char*, std::optional<QDate>> dates[] = {
        {"2015年3月8日", QDate(2015, 3, 8)},
        {"", std::nullopt},
        {"不详", std::nullopt},
    };
    for (const auto& [text, date] : dates) {
        SCOPED_TRACE(text);
        Record record = judged(QStringLiteral("甲班"));
        field(record, preschool::opening_date) = QString::fromUtf8(text);
        store_records({record});
        menu("浏览数据");
        EXPECT_EQ(shown_date(), date);
    }
}

TEST_F(BrowseCommandsTest, ShowsTheRecordPanelReadOnlyAndLeavesTheVerdictControlsAlone) {
    store_records({full_record()});
    menu("浏览数据");
    for (const char* shown : {"分组框1", "分组框2", "分组框6", "按钮4", "按钮5"}) {
        EXPECT_TRUE(control(shown).isVisible()) << shown;
    }
    for (const char* hidden : {"标签44", "分组框7", "标签46", "编辑框35", "按钮2", "按钮6"}) {
        EXPECT_FALSE(control(hidden).isVisible()) << hidden;
    }
    // The range takes in the unused boxes 12 to 14 as well, which must not accept typing either.
    for (int box = 1; box <= 17; ++box) {
        const QString name = QStringLiteral("编辑框%1").arg(box);
        EXPECT_FALSE(control(name).isEnabled()) << name.toStdString();
    }
    for (const char* disabled : {"组合框1", "组合框2", "组合框3", "组合框4", "日期框1"}) {
        EXPECT_FALSE(control(disabled).isEnabled()) << disabled;
    }
    // Once 查询数据 has offered the verdict, a display leaves it offered.
    menu("查询数据");
    menu("浏览数据");
    EXPECT_TRUE(control("组合框4").isEnabled());
    EXPECT_TRUE(control("按钮6").isVisible());
    // Offering the verdict unlocks the verdict controls alone; the record's own data, such as its
    // district, stays locked.
    EXPECT_FALSE(control("组合框1").isEnabled());
}

TEST_F(BrowseCommandsTest, QueryDataShowsTheQueryPanelAndOffersTheVerdict) {
    menu("查询数据");
    EXPECT_TRUE(control("分组框7").isVisible());
    EXPECT_TRUE(control("组合框4").isEnabled());
    // In Qt, isVisible() is false for a child of a hidden group whatever the child's own state, so
    // it could not tell whether the button was offered. isHidden() asks about the button itself.
    EXPECT_FALSE(control("按钮6").isHidden()) << "shown within its hidden group";
    EXPECT_TRUE(control("标签44").isVisible()) << "nothing else changes";
    EXPECT_FALSE(control("分组框1").isVisible());
    // This test stores no records, and opening the query panel still brings no message.
    EXPECT_TRUE(dialogs_.messages().empty());
}

TEST_F(BrowseCommandsTest, BrowsingAtStartShowsTheFirstRecordAndMovesThere) {
    store_records({judged(QStringLiteral("甲班")), judged(QStringLiteral("乙班"))});
    menu("浏览数据");
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("甲班"));
    // Stepping on must give the second record, which shows that browsing set the position to the
    // first one and did not merely display it.
    expect_messages([this] { click("按钮5"); }, {});
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("乙班"));
}

TEST_F(BrowseCommandsTest, APositionBeyondAShrunkSummaryShowsTheLastRecordAndMovesThere) {
    store_records({judged(QStringLiteral("甲班")), judged(QStringLiteral("乙班")),
                   judged(QStringLiteral("丙班"))});
    // The query puts the position at record 3, which no longer exists once the summary is
    // rewritten with two records.
    query(QStringLiteral("丙班"));
    store_records({judged(QStringLiteral("丁班")), judged(QStringLiteral("戊班"))});
    expect_messages([this] { menu("浏览数据"); }, {});
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("戊班"));
    expect_messages([this] { click("按钮4"); }, {});
    // The position was brought back to 2 along with the display, so one step back gives record 1.
    // Had it stayed at 3, the step would have shown 戊班 again.
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("丁班"));
}

TEST_F(BrowseCommandsTest, AnEmptySummaryFileEmptiesThePanelAndSaysSo) {
    store_records({full_record()});
    menu("浏览数据");
    store_records({});
    // The panel stays open but must lose the earlier record's values, or the officer would take a
    // record that is gone for a stored one.
    expect_messages([this] { menu("浏览数据"); }, {no_records});
    EXPECT_TRUE(control("分组框1").isVisible());
    for (const auto& [box, number] : box_fields) EXPECT_EQ(text_of(box), QString()) << box;
    EXPECT_EQ(drop_down("组合框1").currentText(), QString());
    EXPECT_EQ(drop_down("组合框4").currentIndex(), -1);
    EXPECT_EQ(shown_date(), std::nullopt);
}

// The order is part of the test: QueryCase::found counts positions in this list from 1. Inserting
// or moving a name means adjusting those numbers. The list is built at the first call and lives to
// the end of the program, so the returned reference stays valid.
const std::vector<Record>& query_records() {
    static const std::vector<Record> records{
        judged(QStringLiteral("青岚第一学前班")),
        judged(QStringLiteral("实验学前班")),
        judged(QStringLiteral("青岚第二学前班")),
        judged(QStringLiteral("ABC双语班")),
    };
    return records;
}

struct QueryCase {
    const char* text;
    int found;  // record number; 0 for none
};

// The quotation marks make a trailing blank visible in the name of a failing case.
void PrintTo(const QueryCase& given, std::ostream* out) { *out << '"' << given.text << '"'; }

class QueryTest : public BrowseCommandsTest, public ::testing::WithParamInterface<QueryCase> {};

// Checks both outcomes. A match closes the query panel, shows the class and moves the position
// there; a miss gives the message and leaves the panels alone.
TEST_P(QueryTest, ShowsTheFirstClassWhoseNameContainsTheText) {
    const QueryCase& given = GetParam();
    store_records(query_records());
    const bool found = given.found > 0;
    expect_messages([&] { query(QString::fromUtf8(given.text)); },
                    found ? std::vector<Message>{} : std::vector<Message>{not_found});
    if (found) {
        EXPECT_EQ(text_of("编辑框1"), field(query_records()[given.found - 1], preschool::name));
        EXPECT_FALSE(control("分组框7").isVisible());
        EXPECT_TRUE(control("按钮6").isVisible()) << "the verdict can be saved at once";
        EXPECT_TRUE(control("组合框4").isEnabled());
        // The match became the position the steps go on from.
        expect_messages([this] { click("按钮4"); }, given.found == 1
                                                        ? std::vector<Message>{first_reached}
                                                        : std::vector<Message>{});
        // Record found - 1 is at index found - 2. For 第二, found is 3 and the step back shows index
        // 1, 实验学前班. For a match at record 1 the index would be -1, so it is held at 0: the step
        // stays on the same class.
        EXPECT_EQ(text_of("编辑框1"),
                  field(query_records()[std::max(given.found - 2, 0)], preschool::name));
    } else {
        EXPECT_TRUE(control("分组框7").isVisible()) << "the window stays as it was";
        EXPECT_FALSE(control("分组框1").isVisible());
    }
}

// 学前班 occurs in three names and gives the first. The search heeds case, so abc misses ABC双语班, and
// it does not trim, so a blank after 实验学前班 prevents the match.
INSTANTIATE_TEST_SUITE_P(Queries, QueryTest,
                         ::testing::Values(QueryCase{"学前班", 1}, QueryCase{"第二", 3},
                                           QueryCase{"实验学前班", 2}, QueryCase{"ABC", 4},
                                           QueryCase{"", 1}, QueryCase{"abc", 0},
                                           QueryCase{"第三", 0}, QueryCase{"实验学前班 ", 0}));

TEST_F(BrowseCommandsTest, AQueryWithoutMatchKeepsTheShownRecord) {
    store_records(query_records());
    query(QStringLiteral("实验"));
    // A miss must leave the position at record 2 as well as the display; the step on to record 3
    // below proves it.
    expect_messages([this] { query(QStringLiteral("不存在")); }, {not_found});
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("实验学前班"));
    expect_messages([this] { click("按钮5"); }, {});
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("青岚第二学前班"));
}

TEST_F(BrowseCommandsTest, StepsPastEitherEndSayWhichAndShowTheSameRecord) {
    // Both classes have a verdict, so the end messages appear without the reminder before them.
    store_records({judged(QStringLiteral("甲班")), judged(QStringLiteral("乙班"))});
    menu("浏览数据");
    expect_messages([this] { click("按钮4"); }, {first_reached});
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("甲班"));
    expect_messages([this] { click("按钮5"); }, {});
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("乙班"));
    expect_messages([this] { click("按钮5"); }, {last_reached});
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("乙班"));
    // The refused step left the position at 2, so a single step back reaches 甲班. Had it moved to
    // 3, this step would show 乙班 once more.
    expect_messages([this] { click("按钮4"); }, {});
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("甲班"));
}

TEST_F(BrowseCommandsTest, LeavingAClassWithoutVerdictAsksFirst) {
    store_records(
        {preschool_class(QStringLiteral("甲班")), preschool_class(QStringLiteral("乙班"))});
    menu("浏览数据");
    // The answer is set before the click, because the question comes up while the click is being
    // handled. Taking the messages after each click keeps the next check to its own messages.
    dialogs_.answer(ui::Answer::cancel);
    click("按钮5");
    EXPECT_THAT(dialogs_.take_messages(), ElementsAre(reminder));
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("甲班"));

    dialogs_.answer(ui::Answer::ok);
    click("按钮5");
    EXPECT_THAT(dialogs_.take_messages(), ElementsAre(reminder));
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("乙班"));

    // Cancelled, the step does not tell of the end either.
    dialogs_.answer(ui::Answer::cancel);
    click("按钮5");
    EXPECT_THAT(dialogs_.take_messages(), ElementsAre(reminder));
    // Two messages follow from this one click: the reminder first, then, once it is answered with
    // OK, the word that the last record is reached.
    dialogs_.answer(ui::Answer::ok, 2);
    click("按钮5");
    EXPECT_THAT(dialogs_.take_messages(), ElementsAre(reminder, last_reached));
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("乙班"));
    dialogs_.answer(ui::Answer::ok, 1);
    // Stepping back asks just as stepping on does.
    click("按钮4");
    EXPECT_THAT(dialogs_.take_messages(), ElementsAre(reminder));
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("甲班"));
}

TEST_F(BrowseCommandsTest, AChosenButUnsavedVerdictNeitherAsksNorChangesTheStoredOne) {
    const std::vector<Record> before{judged(QStringLiteral("甲班")),
                                     preschool_class(QStringLiteral("乙班"))};
    store_records(before);
    menu("年检操作");
    // 甲班 is stored as 合格. The other verdict is picked but not saved, so the drop-down and the file
    // now differ.
    driver_.pick_item(QStringLiteral("组合框4"), QStringLiteral("不合格"));
    expect_messages([this] { click("按钮5"); }, {});
    EXPECT_EQ(stored_records(), before);
    // 乙班 has no stored verdict, so the reminder comes; the choice made for 甲班 was not carried over
    // to it.
    expect_messages([this] { click("按钮4"); }, {reminder});
    // Shown again, 甲班 has its stored verdict, and the unsaved 不合格 is gone.
    EXPECT_EQ(drop_down("组合框4").currentText(), QStringLiteral("合格"));
}

}  // namespace
}  // namespace inspection::pssummary
