// 浏览数据, the query of 查询数据 and the steps 上一个 and 下一个: which record the panel shows and
// how it shows it.
#include <gmock/gmock.h>
#include <QComboBox>
#include <QDir>
#include <QPushButton>

#include "common/ui/date_box.h"
#include "kgsummary_window_fixture.h"

namespace inspection::kgsummary {
namespace {

using ::testing::ElementsAre;

// Spelled out instead of using ok_message, because this message offers Cancel as well as OK, and
// the answer decides whether the step is taken.
const Message reminder{QStringLiteral("该园还没有年检或年检结果没有保存，你确认暂时不年检？"),
                       QString(), ui::Buttons::ok_cancel};
const Message first_reached = ok_message(QStringLiteral("已经是第一条记录了！"));
const Message last_reached = ok_message(QStringLiteral("已经是最后一条记录了！"));
const Message not_found = ok_message(QStringLiteral("未查询到类似幼儿园！"));
const Message no_records = ok_message(QStringLiteral("数据文件中没有记录，没有可显示的数据！"));

// The edit boxes of the record panel and the field each shows.
const std::pair<const char*, int> box_fields[] = {
    {"编辑框1", 2},   {"编辑框2", 3},   {"编辑框3", 5},   {"编辑框38", 21}, {"编辑框39", 22},
    {"编辑框40", 23}, {"编辑框4", 24},  {"编辑框5", 25},  {"编辑框6", 26},  {"编辑框7", 27},
    {"编辑框8", 28},  {"编辑框9", 29},  {"编辑框10", 30}, {"编辑框11", 31}, {"编辑框32", 32},
    {"编辑框12", 33}, {"编辑框13", 34}, {"编辑框20", 35}, {"编辑框22", 36}, {"编辑框14", 37},
    {"编辑框15", 38}, {"编辑框16", 39}, {"编辑框17", 40}, {"编辑框18", 41}, {"编辑框19", 42},
    {"编辑框27", 43}, {"编辑框28", 44}, {"编辑框31", 45}, {"编辑框33", 46}, {"编辑框29", 47},
    {"编辑框30", 48}, {"编辑框34", 49}};

// A record with a text of its own in every field but the flag groups, in which one flag is set
// each: verdict 基本合格, nature 小学附属幼儿园, grade 一级（县市区示范）园.
Record full_record() {
    // Each text carries its field number, so a control that shows the wrong field gives itself
    // away: 编辑框38 must read 值21.
    Record record(kindergarten_field_count);
    for (int field = 1; field <= kindergarten_field_count; ++field) {
        record[field - 1] = QStringLiteral("值%1").arg(field);
    }
    field(record, kindergarten::district) = QStringLiteral("新设区");
    field(record, kindergarten::founding_date) = QStringLiteral("2010年9月1日");
    // Empties the flag groups, which the loop above filled with text. This has to come before the
    // three flags below are set, or it would wipe them out again.
    for (int field = 6; field <= 20; ++field) record[field - 1] = QString();
    field(record, kindergarten::verdict_basically_qualified) = QStringLiteral("1");
    field(record, kindergarten::nature_primary_school_annex) = QStringLiteral("1");
    field(record, kindergarten::grade_first) = QStringLiteral("1");
    return record;
}

// A record with a verdict, so that stepping away from it asks nothing.
Record judged(const QString& name, const QString& code = QStringLiteral("370200001")) {
    // Records made without a code share the default one, so tests that tell records apart by code
    // pass their own.
    Record record = kindergarten(name, code);
    field(record, kindergarten::verdict_qualified) = QStringLiteral("1");
    return record;
}

// The shown record is judged through the controls alone, mostly by the name in 编辑框1. The position
// behind it is tested by stepping on from it with 按钮3 (next) and 按钮4 (previous).
class BrowseCommandsTest : public KgsummaryWindowTest {
protected:
    QComboBox& drop_down(const char* name) { return control<QComboBox>(name); }
    // Gives no value when the box shows no date, so an empty date can be compared like any other.
    std::optional<QDate> shown_date() { return control<ui::DateBox>("日期框1").shown_date(); }
    // Opens the query panel anew on each call and fills both boxes before 按钮1 starts the search,
    // so a test can query again from the record panel.
    void query(const QString& name, const QString& code) {
        menu("查询数据");
        driver_.type_into(QStringLiteral("编辑框36"), name);
        driver_.type_into(QStringLiteral("编辑框37"), code);
        click("按钮1");
    }
};

TEST_F(BrowseCommandsTest, ShowsEveryFieldInItsControl) {
    store_records({full_record()});
    expect_messages([this] { menu("浏览数据"); }, {});
    for (const auto& [box, field] : box_fields) {
        EXPECT_EQ(text_of(box), QStringLiteral("值%1").arg(field)) << box;
    }
    // These boxes belong to no field and have to stay empty even when the record has text in its
    // fields.
    for (const char* unused : {"编辑框21", "编辑框23", "编辑框24", "编辑框25", "编辑框26"}) {
        EXPECT_EQ(text_of(unused), QString()) << unused;
    }
    // An editable QComboBox can show a text that is none of its items, so a district missing from
    // the list can still be displayed.
    EXPECT_TRUE(drop_down("组合框1").isEditable());
    EXPECT_EQ(drop_down("组合框1").currentText(), QStringLiteral("新设区"));
    EXPECT_EQ(shown_date(), QDate(2010, 9, 1));
    // The record stores a flag per choice, and each drop-down has to turn the one set flag back
    // into the text of its item.
    EXPECT_EQ(drop_down("组合框7").currentText(), QStringLiteral("基本合格"));
    EXPECT_EQ(drop_down("组合框4").currentText(), QStringLiteral("小学附属幼儿园"));
    EXPECT_EQ(drop_down("组合框6").currentText(), QStringLiteral("一级（县市区示范）园"));
}

TEST_F(BrowseCommandsTest, ShowsTheRecordPanelReadOnlyWithItsButtonsInPlace) {
    store_records({full_record()});
    // Brings up the query panel first, so that the checks on hidden controls below show browsing
    // putting it away.
    menu("查询数据");
    menu("浏览数据");
    for (const char* shown : {"分组框1", "分组框2", "分组框3", "分组框5", "分组框6", "按钮5"}) {
        EXPECT_TRUE(control(shown).isVisible()) << shown;
    }
    for (const char* hidden : {"标签44", "分组框7", "标签43", "编辑框35", "按钮2"}) {
        EXPECT_FALSE(control(hidden).isVisible()) << hidden;
    }
    // Covers the unused boxes as well. 编辑框38 to 编辑框40 lie outside this range and are checked in
    // the next loop.
    for (int box = 1; box <= 34; ++box) {
        const QString name = QStringLiteral("编辑框%1").arg(box);
        EXPECT_FALSE(control(name).isEnabled()) << name.toStdString();
    }
    for (const char* disabled : {"编辑框38", "编辑框39", "编辑框40", "组合框1", "组合框6"}) {
        EXPECT_FALSE(control(disabled).isEnabled()) << disabled;
    }
    // Nature, verdict and founding date stay enabled while the edit boxes are not. A later test
    // depends on this when it picks a verdict in 组合框7.
    for (const char* enabled : {"组合框4", "组合框7", "日期框1", "按钮3", "按钮4", "按钮5"}) {
        EXPECT_TRUE(control(enabled).isEnabled()) << enabled;
    }
    // QWidget::x counts from the left edge of the parent widget, so these are places within the
    // panel and not on the screen.
    EXPECT_EQ(control("按钮3").x(), 80);
    EXPECT_EQ(control("按钮4").x(), 150);
}

TEST_F(BrowseCommandsTest, ShowsTheFoundingDateOnlyForADateText) {
    // Month and day come with one digit and with two. The texts that are no date follow the real
    // dates, so a date left over from the record before would be noticed.
    const std::pair<const char*, std::optional<QDate>> dates[] = {
        {"2015年3月8日", QDate(2015, 3, 8)},
        {"1998年12月31日", QDate(1998, 12, 31)},
        {"", std::nullopt},
        {"不详", std::nullopt},
    };
    for (const auto& [text, date] : dates) {
        SCOPED_TRACE(text);
        Record record = judged(QStringLiteral("甲园"));
        field(record, kindergarten::founding_date) = QString::fromUtf8(text);
        // Each case stores a new file and browses again, so the panel has to read the file anew
        // every time.
        store_records({record});
        menu("浏览数据");
        EXPECT_EQ(shown_date(), date);
    }
}

TEST_F(BrowseCommandsTest, ARecordWithoutFlagsShowsNoChoiceOfTheRecordBefore) {
    // The record before this one has a flag set in all three groups, so a choice that is not
    // cleared would still be visible here. It also has a verdict, so leaving it asks nothing.
    Record bare = kindergarten(QStringLiteral("乙园"), QStringLiteral("370200002"));
    store_records({full_record(), bare});
    menu("浏览数据");
    expect_messages([this] { click("按钮3"); }, {});
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("乙园"));
    EXPECT_EQ(drop_down("组合框7").currentIndex(), -1);
    EXPECT_EQ(drop_down("组合框6").currentIndex(), -1);
    EXPECT_EQ(drop_down("组合框4").currentText(), QString());
}

TEST_F(BrowseCommandsTest, BrowsingAtStartShowsTheFirstRecord) {
    store_records({judged(QStringLiteral("甲园")), judged(QStringLiteral("乙园"))});
    menu("浏览数据");
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("甲园"));
    // Browsing has to set the position as well as show the record. Without a position at the first
    // record, this step could not be relied on to reach the second.
    expect_messages([this] { click("按钮3"); }, {});
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("乙园")) << "the first record became the position";
}

TEST_F(BrowseCommandsTest, APositionBeyondAShrunkSummaryShowsTheLastRecordAndMovesThere) {
    store_records({judged(QStringLiteral("甲园")), judged(QStringLiteral("乙园")),
                   judged(QStringLiteral("丙园"))});
    // Puts the position at the third of three records. The import that follows leaves a summary of
    // two, so the position then points past its end.
    query(QStringLiteral("丙园"), QString());
    // The answer is queued before the menu item, which asks one question before the import can
    // start.
    dialogs_.answer(ui::Answer::yes);
    menu("数据导入");
    EXPECT_EQ(dialogs_.take_messages().size(), 1u);
    dialogs_.answer_open_file(outside_file(QStringLiteral("两园.edb"),
                                           {judged(QStringLiteral("丁园"), QStringLiteral("1")),
                                            judged(QStringLiteral("戊园"), QStringLiteral("2"))}));
    // The import reports each record separately, so two records give this message twice.
    const Message added = ok_message(QStringLiteral("该园数据导入成功，请继续导入！"));
    expect_messages([this] { click("按钮2"); }, {added, added});
    expect_messages([this] { menu("浏览数据"); }, {});
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("戊园"));
    // Shows that the position itself was moved back to 2, not just the display: the step leads to
    // record 1. From a position still at 3 it would lead to 戊园 again.
    expect_messages([this] { click("按钮4"); }, {});
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("丁园"));
}

TEST_F(BrowseCommandsTest, AnEmptySummaryFileShowsAnEmptyPanelAndSaysSo) {
    // Nothing is stored in this test. The panel still opens, with empty controls, beside the
    // message.
    expect_messages([this] { menu("浏览数据"); }, {no_records});
    EXPECT_TRUE(control("分组框1").isVisible());
    EXPECT_EQ(text_of("编辑框1"), QString());
    EXPECT_EQ(drop_down("组合框1").currentText(), QString());
}

TEST_F(BrowseCommandsTest, AnUnreadableFileEmptiesThePanelShownBefore) {
    // Fills the controls first, so that any value kept after the failed reading is seen.
    store_records({full_record()});
    menu("浏览数据");
    const QString broken = dir_.file(QStringLiteral("历年数据/2017年甲区幼儿园汇总数据库.edb"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    // Closing writes the buffered bytes out before the program tries to read the file.
    file.close();
    dialogs_.answer_ok();
    menu("查看2017年数据");
    const std::vector<Message> seen = dialogs_.take_messages();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].text.startsWith(QStringLiteral("无法读取数据文件 ") +
                                        QDir::toNativeSeparators(broken) + QStringLiteral("：")))
        << seen[0].text.toStdString();
    // The message must be longer than its opening, the path and the colon together, so some reason
    // has to follow. Native separators replace characters one for one, so the length of broken
    // fits the displayed path too.
    EXPECT_GT(seen[0].text.size(), QStringLiteral("无法读取数据文件 ").size() + broken.size() + 1)
        << "with a reason";
    // Each kind of control is checked for being empty, so that nothing of the earlier record is
    // taken for content of the unreadable file.
    for (const auto& [box, field] : box_fields) EXPECT_EQ(text_of(box), QString()) << box;
    EXPECT_EQ(drop_down("组合框1").currentText(), QString());
    EXPECT_EQ(drop_down("组合框7").currentIndex(), -1);
    EXPECT_EQ(drop_down("组合框4").currentText(), QString());
    EXPECT_EQ(drop_down("组合框6").currentIndex(), -1);
    EXPECT_EQ(shown_date(), std::nullopt);
}

// Built once, at the first call, and shared by reference. The order matters, because QueryCase
// names its expected record by its number in this list.
const std::vector<Record>& query_records() {
    static const std::vector<Record> records{
        judged(QStringLiteral("青岚第一幼儿园"), QStringLiteral("370200001")),
        judged(QStringLiteral("实验幼儿园"), QStringLiteral("370200002")),
        judged(QStringLiteral("青岚第二幼儿园"), QStringLiteral("370200003")),
        judged(QStringLiteral("ABC双语幼儿园"), QStringLiteral("37020000A")),
    };
    return records;
}

// The texts are UTF-8 and pass through QString::fromUtf8 before use. The record number counts from
// 1, which leaves 0 free to mean that nothing is found.
struct QueryCase {
    const char* name;
    const char* code;
    int found;  // record number; 0 for none
};

// GoogleTest finds this overload through the argument's namespace and prints the case with it, so
// a failure names the query instead of raw bytes.
void PrintTo(const QueryCase& given, std::ostream* out) {
    *out << "name \"" << given.name << "\", code \"" << given.code << '"';
}

// Adds the parameter to the browse fixture, so the query helper and the window are available in
// each case.
class QueryTest : public BrowseCommandsTest, public ::testing::WithParamInterface<QueryCase> {};

// A given name decides alone: 第三 with the code 370200001 finds nothing, although that code exists.
// The code counts when the name is empty, and two empty boxes match no record.
TEST_P(QueryTest, FindsTheFirstNameContainingTheTextOrElseTheExactCode) {
    const QueryCase& given = GetParam();
    store_records(query_records());
    const bool found = given.found > 0;
    expect_messages([&] { query(QString::fromUtf8(given.name), QString::fromUtf8(given.code)); },
                    found ? std::vector<Message>{} : std::vector<Message>{not_found});
    if (found) {
        // The list counts from 0, so record 3 is query_records()[2].
        EXPECT_EQ(text_of("编辑框1"), field(query_records()[given.found - 1], kindergarten::name));
        EXPECT_FALSE(control("分组框7").isVisible());
        // The match became the position the steps go on from.
        expect_messages([this] { click("按钮4"); }, given.found == 1
                                                        ? std::vector<Message>{first_reached}
                                                        : std::vector<Message>{});
        // One step back from record 3 is index 1, 实验幼儿园. For record 1 the index would be -1, so
        // max keeps it at 0: the same record stays, with the message that it is the first.
        EXPECT_EQ(text_of("编辑框1"),
                  field(query_records()[std::max(given.found - 2, 0)], kindergarten::name));
    } else {
        // No record has been shown yet in this window, so the query panel stays up and the record
        // panel stays hidden.
        EXPECT_TRUE(control("分组框7").isVisible()) << "the window stays as it was";
        EXPECT_FALSE(control("分组框1").isVisible());
    }
}

// 幼儿园 is in all four names and yields the first. The cases with abc and 37020000a fix that upper
// and lower case differ, and the code with a space at its end that the input is not trimmed.
INSTANTIATE_TEST_SUITE_P(
    Queries, QueryTest,
    ::testing::Values(QueryCase{"幼儿园", "", 1}, QueryCase{"第二", "", 3},
                      QueryCase{"实验幼儿园", "", 2}, QueryCase{"第二", "370200001", 3},
                      QueryCase{"第三", "370200001", 0}, QueryCase{"", "370200002", 2},
                      QueryCase{"", "37020000A", 4}, QueryCase{"", "37020000a", 0},
                      QueryCase{"", "370200002 ", 0}, QueryCase{"abc", "", 0},
                      QueryCase{"", "", 0}));

TEST_F(BrowseCommandsTest, AQueryWithoutMatchLeavesTheShownRecord) {
    store_records(query_records());
    // Matches the second record and makes it the position that the failed query must not disturb.
    query(QStringLiteral("实验"), QString());
    expect_messages([this] { query(QStringLiteral("不存在"), QString()); }, {not_found});
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("实验幼儿园"));
    // The step goes from record 2 to record 3, so the failed query left the position alone and did
    // not just leave the text standing.
    expect_messages([this] { click("按钮3"); }, {});
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("青岚第二幼儿园"));
}

TEST_F(BrowseCommandsTest, StepsPastEitherEndSayWhichAndShowTheSameRecord) {
    // Both records have a verdict, so the messages in this test are about the ends alone and never
    // the reminder.
    store_records({judged(QStringLiteral("甲园")), judged(QStringLiteral("乙园"))});
    menu("浏览数据");
    expect_messages([this] { click("按钮4"); }, {first_reached});
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("甲园"));
    // A single step reaches the second record, so the refused step before it did not move the
    // position in front of the first.
    expect_messages([this] { click("按钮3"); }, {});
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("乙园"));
    expect_messages([this] { click("按钮3"); }, {last_reached});
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("乙园"));
    expect_messages([this] { click("按钮4"); }, {});
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("甲园"));
}

TEST_F(BrowseCommandsTest, LeavingARecordWithoutVerdictAsksFirst) {
    store_records({kindergarten(QStringLiteral("甲园"), QStringLiteral("370200001")),
                   kindergarten(QStringLiteral("乙园"), QStringLiteral("370200002"))});
    menu("浏览数据");
    // Cancel keeps the record in view. The same click with OK below then moves on, so the answer
    // alone makes the difference.
    dialogs_.answer(ui::Answer::cancel);
    click("按钮3");
    EXPECT_THAT(dialogs_.take_messages(), ElementsAre(reminder));
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("甲园"));

    dialogs_.answer(ui::Answer::ok);
    click("按钮3");
    EXPECT_THAT(dialogs_.take_messages(), ElementsAre(reminder));
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("乙园"));

    // Cancelled, the step does not tell of the end either.
    dialogs_.answer(ui::Answer::cancel);
    click("按钮3");
    EXPECT_THAT(dialogs_.take_messages(), ElementsAre(reminder));
    // Two answers are needed here: the first for the reminder, the second for the message about
    // the end. The reminder comes first because it decides whether the step is tried at all.
    dialogs_.answer(ui::Answer::ok, 2);
    click("按钮3");
    EXPECT_THAT(dialogs_.take_messages(), ElementsAre(reminder, last_reached));
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("乙园"));
}

TEST_F(BrowseCommandsTest, AChosenButUnstoredVerdictNeitherAsksNorChangesTheStoredOne) {
    const std::vector<Record> before{judged(QStringLiteral("甲园")),
                                     kindergarten(QStringLiteral("乙园"), QStringLiteral("2"))};
    store_records(before);
    menu("浏览数据");
    // Picks another verdict for 甲园 without saving it. The record already has a stored verdict, so
    // leaving it asks nothing.
    driver_.pick_item(QStringLiteral("组合框7"), QStringLiteral("不合格"));
    expect_messages([this] { click("按钮3"); }, {});
    // The whole list is compared, so a verdict written on the way, into either record, would fail
    // here.
    EXPECT_EQ(stored_records(), before);
    // 乙园 has no verdict, so going back from it does ask, and the step is then taken.
    expect_messages([this] { click("按钮4"); }, {reminder});
    // The stored verdict is shown again, so the choice made before was dropped when the record was
    // left.
    EXPECT_EQ(drop_down("组合框7").currentText(), QStringLiteral("合格"));
}

}  // namespace
}  // namespace inspection::kgsummary
