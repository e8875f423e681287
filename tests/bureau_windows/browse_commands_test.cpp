// 浏览数据, the query of 查询数据 and the steps 上一个 and 下一个 in both bureau programs: which
// record the panel shows and how it shows it.
#include <gmock/gmock.h>
#include <QDir>

#include "bureau_windows/bureau_window.h"
#include "bureau_windows/programs.h"
#include "bureau_windows/window_layout.h"

namespace inspection::bureau_windows {
namespace {

using ::testing::ElementsAre;

// Opens a bureau program's real window on a temporary folder and compares what the record panel
// shows with record files the tests have just written. A test stores its records first, then
// browses, queries or steps, and reads the controls back. Control names, field numbers and wording
// that differ between the two programs come from program_, so one test body serves both. Message
// boxes are scripted: answers are queued before the action and the messages are compared after it.
// Two table-driven suites at the end cover the choice of a verdict from its flags and the search
// by name.
class BrowseCommandsTest : public BureauWindowTest<> {};

TEST_P(BrowseCommandsTest, ShowsEveryFieldInItsControl) {
    const Record record = program_.full_record();
    store_records({record});
    expect_messages([this] { menu("浏览数据"); }, {});
    // The expected text carries the field's own number: a box mapped to field 7 must show 值7. Two
    // boxes wired to each other's fields would therefore fail, which equal sample texts would not
    // reveal.
    for (const auto& [box, number] : program_.box_fields) {
        EXPECT_EQ(text_of(box), QStringLiteral("值%1").arg(number)) << box.toStdString();
    }
    for (const QString& unused : program_.unused_boxes) {
        EXPECT_EQ(text_of(unused), QString()) << unused.toStdString();
    }
    EXPECT_TRUE(drop_down("组合框1").isEditable()) << "to show a district outside its list";
    EXPECT_EQ(drop_down("组合框1").currentText(), field(record, program_.fields.district));
    EXPECT_EQ(shown_date(), QDate(2010, 9, 1));
    for (const auto& [name, text] : program_.full_record_choices) {
        SCOPED_TRACE(name.toStdString());
        // An empty text in the table stands for a drop-down the full record leaves without a
        // choice.
        if (text.isEmpty()) {
            expect_no_choice(name);
        } else {
            EXPECT_EQ(drop_down(name).currentText(), text);
        }
    }
}

// A city's count of children, 12400, or any other figure of up to six digits shows whole in its
// box.
TEST_P(BrowseCommandsTest, ShowsSixDigitsWholeInEveryBoxOfFigures) {
    Record record = program_.full_record();
    // The unused boxes join the list for the width check although no text is expected in them,
    // which is why the text comparison further down skips them.
    QStringList figure_boxes = program_.unused_boxes;
    for (const auto& [box, number] : program_.box_fields) {
        // Both ends of the range belong to it, so a field equal to first or last counts as a
        // figure.
        if (number < program_.figures.first || number > program_.figures.last) continue;
        field(record, number) = QStringLiteral("999999");
        figure_boxes << box;
    }
    // Guards the list itself: a figure field without a box would shorten it, and the checks below
    // would pass without having looked at that field. With figures 10 to 14 and two unused boxes
    // it must hold 14 - 10 + 1 + 2 = 7 names.
    EXPECT_EQ(figure_boxes.size(),
              program_.figures.last - program_.figures.first + 1 + program_.unused_boxes.size());
    store_records({record});
    expect_messages([this] { menu("浏览数据"); }, {});
    for (const QString& box : figure_boxes) {
        if (!program_.unused_boxes.contains(box)) {
            EXPECT_EQ(text_of(box), "999999") << box.toStdString();
        }
    }
    expect_six_digits_whole(window_, figure_boxes);
}

// The record takes judged's default district, 甲区. The index is checked beside the text because
// this drop-down is editable and could show the right text with no item selected.
TEST_P(BrowseCommandsTest, ShowsAListedDistrictAsThatItem) {
    store_records({judged(named("甲"))});
    menu("浏览数据");
    EXPECT_EQ(drop_down("组合框1").currentText(), QStringLiteral("甲区"));
    EXPECT_EQ(drop_down("组合框1").currentIndex(), 1);
}

TEST_P(BrowseCommandsTest, ShowsTheDateOnlyForADateText) {
    // The order matters, since one window serves all four rounds. The empty text comes right after
    // 1998年12月31日, so a date left standing from the round before would show up as a failure.
    const std::pair<const char*, std::optional<QDate>> dates[] = {
        {"2015年3月8日", QDate(2015, 3, 8)},
        {"1998年12月31日", QDate(1998, 12, 31)},
        {"", std::nullopt},
        {"不详", std::nullopt},
    };
    for (const auto& [text, date] : dates) {
        SCOPED_TRACE(text);
        Record record = judged(named("甲"));
        field(record, program_.fields.date) = QString::fromUtf8(text);
        store_records({record});
        menu("浏览数据");
        EXPECT_EQ(shown_date(), date);
    }
}

TEST_P(BrowseCommandsTest, ShowsTheRecordPanelReadOnlyWithItsStepButtons) {
    store_records({program_.full_record()});
    // Runs after the first display and again after 查询数据 has come between. That command brings up
    // 分组框7, so the second display has to hide it again.
    const auto expect_read_only_panel = [this] {
        for (const QString& shown :
             program_.record_groups + QStringList{program_.next_button, program_.previous_button}) {
            EXPECT_TRUE(control(shown).isVisible()) << shown.toStdString();
        }
        for (const QString& hidden :
             {QStringLiteral("标签44"), QStringLiteral("分组框7"), program_.import_caption,
              QStringLiteral("编辑框35"), QStringLiteral("按钮2")}) {
            EXPECT_FALSE(control(hidden).isVisible()) << hidden.toStdString();
        }
        for (const QString& read_only : program_.read_only_in_browse) {
            EXPECT_FALSE(control(read_only).isEnabled()) << read_only.toStdString();
        }
    };
    menu("浏览数据");
    expect_read_only_panel();
    // The two programs may differ here, so the trait gives the expected value. The box is judged
    // by being enabled and the button by being visible.
    EXPECT_EQ(control(program_.verdict_box).isEnabled(), program_.browse_offers_verdict);
    EXPECT_EQ(control(program_.verdict_button).isVisible(), program_.browse_offers_verdict);
    // Once 查询数据 has offered the verdict, a display leaves it offered.
    menu("查询数据");
    menu("浏览数据");
    expect_read_only_panel();
    EXPECT_TRUE(control(program_.verdict_button).isVisible());
    // After a query the controls that take a verdict and those named in editable_after_query must
    // stay usable, even though the read-only ones were just confirmed disabled.
    for (const QString& enabled :
         program_.editable_after_query + QStringList{program_.verdict_box, program_.next_button,
                                                     program_.previous_button,
                                                     program_.verdict_button}) {
        EXPECT_TRUE(control(enabled).isEnabled()) << enabled.toStdString();
    }
}

// Nothing is stored beforehand, so this also shows that opening the query panel on an empty
// summary raises no message.
TEST_P(BrowseCommandsTest, QueryDataShowsTheQueryPanelAndOffersTheVerdict) {
    menu("查询数据");
    EXPECT_TRUE(control("分组框7").isVisible());
    EXPECT_TRUE(control(program_.verdict_box).isEnabled());
    EXPECT_TRUE(control("标签44").isVisible()) << "nothing else changes";
    EXPECT_FALSE(control("分组框1").isVisible());
    EXPECT_TRUE(dialogs_.messages().empty());
}

TEST_P(BrowseCommandsTest, ARecordWithoutFlagsShowsNoChoiceOfTheRecordBefore) {
    // The full record fills the drop-downs first, which makes a leftover choice visible on the
    // second one. It also has a verdict, so the step away from it must raise no reminder.
    store_records({program_.full_record(), unit(named("乙"), QStringLiteral("370200002"))});
    menu("浏览数据");
    expect_messages([this] { click(program_.next_button); }, {});
    EXPECT_EQ(text_of("编辑框1"), named("乙"));
    for (const auto& [name, text] : program_.full_record_choices) {
        SCOPED_TRACE(name.toStdString());
        expect_no_choice(name);
    }
}

// One step forward tells the two outcomes apart: if the display had left the position before the
// first record, the step would land on 甲 again instead of 乙.
TEST_P(BrowseCommandsTest, BrowsingAtStartShowsTheFirstRecordAndMovesThere) {
    store_records({judged(named("甲")), judged(named("乙"))});
    menu("浏览数据");
    EXPECT_EQ(text_of("编辑框1"), named("甲"));
    expect_messages([this] { click(program_.next_button); }, {});
    EXPECT_EQ(text_of("编辑框1"), named("乙")) << "the first record became the position";
}

TEST_P(BrowseCommandsTest, APositionBeyondAShrunkSummaryShowsTheLastRecordAndMovesThere) {
    // Two ways to go from three records to two while the window still stands on the third. In the
    // import the codes 1 and 2 differ, and both records are expected to be added.
    const std::pair<const char*, std::function<void()>> shrinking[] = {
        {"an import into the emptied summary",
         [this] {
             start_import(ui::Answer::yes);
             import_expecting(outside_file(QStringLiteral("2021年两个.edb"),
                                           {judged(named("丁"), QStringLiteral("1")),
                                            judged(named("戊"), QStringLiteral("2"))}),
                              import_messages({true, true}));
         }},
        {"another writer",
         [this] {
             store_records({judged(named("丁")), judged(named("戊"))});
         }},
    };
    for (const auto& [how, shrink] : shrinking) {
        SCOPED_TRACE(how);
        store_records({judged(named("甲")), judged(named("乙")), judged(named("丙"))});
        // Puts the position on record 3. After the shrink the display must fall back to record 2,
        // 戊, and one step back must reach record 1, 丁. Had the position stayed at 3, that step
        // would show 戊 again.
        query(named("丙"));
        shrink();
        expect_messages([this] { menu("浏览数据"); }, {});
        EXPECT_EQ(text_of("编辑框1"), named("戊"));
        expect_messages([this] { click(program_.previous_button); }, {});
        EXPECT_EQ(text_of("编辑框1"), named("丁"));
    }
}

TEST_P(BrowseCommandsTest, AnEmptySummaryFileEmptiesThePanelAndSaysSo) {
    expect_messages([this] { menu("浏览数据"); }, {no_records});
    EXPECT_TRUE(control("分组框1").isVisible());
    EXPECT_EQ(text_of("编辑框1"), QString());
    EXPECT_EQ(drop_down("组合框1").currentText(), QString());

    // The first half starts from a panel that never held a record, so it would pass even if
    // nothing were cleared. Here the panel is filled before the summary is emptied, and the
    // clearing itself is tested.
    store_records({program_.full_record()});
    menu("浏览数据");
    store_records({});
    expect_messages([this] { menu("浏览数据"); }, {no_records});
    EXPECT_TRUE(control("分组框1").isVisible());
    expect_empty_panel();
}

TEST_P(BrowseCommandsTest, AnUnreadableFileEmptiesThePanelShownBefore) {
    store_records({program_.full_record()});
    menu("浏览数据");
    // The name follows the export pattern for 2017 and the folder is the one for past years, so
    // the year menu item leads to this file. Its content is plain filler that cannot be read as
    // records.
    const QString broken =
        dir_.file(QStringLiteral("历年数据/") + export_name(2017, QStringLiteral("甲区")));
    test_support::write_bytes(broken, QByteArray(4096, 'x'));
    dialogs_.answer_ok();
    menu(year_item(2017));
    // The messages are taken by hand because expect_messages compares whole texts, and the reason
    // at the end of this one is not fixed. The size is asserted before seen[0] is used.
    const std::vector<Message> seen = dialogs_.take_messages();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].text.startsWith(QStringLiteral("无法读取数据文件 ") +
                                        QDir::toNativeSeparators(broken) + QStringLiteral("：")))
        << seen[0].text.toStdString();
    // The added 1 is the colon after the path. The text must be longer than prefix, path and colon
    // together, so at least one character of reason has to follow.
    EXPECT_GT(seen[0].text.size(), QStringLiteral("无法读取数据文件 ").size() + broken.size() + 1)
        << "with a reason";
    expect_empty_panel();
}

// The first query stands on record 2, 实验. The failed one must leave both the panel and the
// position alone, so the next step shows record 3, 青岚第二.
TEST_P(BrowseCommandsTest, AQueryWithoutMatchKeepsTheShownRecord) {
    store_records(query_records());
    query(QStringLiteral("实验"));
    expect_messages([this] { query(QStringLiteral("不存在")); }, {ok_message(program_.not_found)});
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("实验") + program_.noun);
    expect_messages([this] { click(program_.next_button); }, {});
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("青岚第二") + program_.noun);
}

// Each refused step is followed by one the other way, which proves that the position did not run
// past the end. If it had gone from 2 to 3, the step back would show 乙 instead of 甲.
TEST_P(BrowseCommandsTest, StepsPastEitherEndSayWhichAndShowTheSameRecord) {
    store_records({judged(named("甲")), judged(named("乙"))});
    menu("浏览数据");
    expect_messages([this] { click(program_.previous_button); }, {first_reached});
    EXPECT_EQ(text_of("编辑框1"), named("甲"));
    expect_messages([this] { click(program_.next_button); }, {});
    EXPECT_EQ(text_of("编辑框1"), named("乙"));
    expect_messages([this] { click(program_.next_button); }, {last_reached});
    EXPECT_EQ(text_of("编辑框1"), named("乙"));
    expect_messages([this] { click(program_.previous_button); }, {});
    EXPECT_EQ(text_of("编辑框1"), named("甲"));
}

TEST_P(BrowseCommandsTest, LeavingARecordWithoutVerdictAsksFirst) {
    store_records({unit(named("甲")), unit(named("乙"))});
    menu("浏览数据");
    // The answer is queued before the click, because the box opens while the click is being
    // handled. Cancel must keep the window on 甲.
    dialogs_.answer(ui::Answer::cancel);
    click(program_.next_button);
    EXPECT_THAT(dialogs_.take_messages(), ElementsAre(reminder));
    EXPECT_EQ(text_of("编辑框1"), named("甲"));

    dialogs_.answer(ui::Answer::ok);
    click(program_.next_button);
    EXPECT_THAT(dialogs_.take_messages(), ElementsAre(reminder));
    EXPECT_EQ(text_of("编辑框1"), named("乙"));

    // Cancelled, the step does not tell of the end either.
    dialogs_.answer(ui::Answer::cancel);
    click(program_.next_button);
    EXPECT_THAT(dialogs_.take_messages(), ElementsAre(reminder));
    // Two answers are needed: the reminder comes first, and the message about the last record
    // follows once it is confirmed. The order in ElementsAre fixes that sequence.
    dialogs_.answer(ui::Answer::ok, 2);
    click(program_.next_button);
    EXPECT_THAT(dialogs_.take_messages(), ElementsAre(reminder, last_reached));
    EXPECT_EQ(text_of("编辑框1"), named("乙"));
    dialogs_.answer(ui::Answer::ok, 1);
    click(program_.previous_button);
    EXPECT_THAT(dialogs_.take_messages(), ElementsAre(reminder));
    EXPECT_EQ(text_of("编辑框1"), named("甲"));
}

TEST_P(BrowseCommandsTest, AChosenButUnsavedVerdictNeitherAsksNorChangesTheStoredOne) {
    // The first record has a stored verdict and the second has none, so moving forward must be
    // silent while moving back must ask.
    const std::vector<Record> before{judged(named("甲")), unit(named("乙"))};
    store_records(before);
    // Each command that offers the verdict.
    QStringList offering{QStringLiteral("年检操作")};
    if (program_.browse_offers_verdict) offering << QStringLiteral("浏览数据");
    for (const QString& item : offering) {
        SCOPED_TRACE(item.toStdString());
        menu(item);
        // Picks an item without pressing the verdict button. What counts for the reminder is the
        // stored 合格, and on return the drop-down must show that again rather than the picked 不合格.
        driver_.pick_item(program_.verdict_box, QStringLiteral("不合格"));
        expect_messages([this] { click(program_.next_button); }, {});
        // Reads the file back to show that stepping away wrote nothing. The round ends on 甲 again,
        // where the next command in the list starts.
        EXPECT_EQ(stored_records(), before);
        expect_messages([this] { click(program_.previous_button); }, {reminder});
        EXPECT_EQ(drop_down(program_.verdict_box).currentText(), QStringLiteral("合格"));
    }
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, BrowseCommandsTest, both_programs(), ProgramName());

// The verdict flags of a record and the item the verdict drop-down selects (-1: none).
struct FlagCase {
    const char* qualified;
    const char* basically_qualified;
    const char* not_qualified;
    // Counts from 0 in the order of the flags above.
    int item;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it a
// failing case would appear as raw bytes.
void PrintTo(const FlagCase& given, std::ostream* out) {
    *out << '"' << given.qualified << "\" \"" << given.basically_qualified << "\" \""
         << given.not_qualified << '"';
}

class VerdictShownTest : public BureauCaseTest<FlagCase> {};

// The flags are compared as texts, in field order. For 是, empty, 1 the first flag is not exactly
// 1, so the third decides and item 2 is expected. With 1 in the second and third, the second wins
// and gives item 1. A 1 with a leading space selects nothing, which is -1.
TEST_P(VerdictShownTest, SelectsTheFirstFlagThatIsExactlyOne) {
    Record record = unit(named("甲"));
    const FieldRange verdicts = program_.fields.verdicts;
    field(record, verdicts.first) = QString::fromUtf8(given().qualified);
    // Relies on the three flags lying next to each other, so that first + 1 is the middle one and
    // last the third.
    field(record, verdicts.first + 1) = QString::fromUtf8(given().basically_qualified);
    field(record, verdicts.last) = QString::fromUtf8(given().not_qualified);
    // The record before it has a verdict, so that a selection left over would show.
    store_records({program_.full_record(), record});
    menu("浏览数据");
    // Stops the test unless the record before really selects item 1, since the check for a
    // leftover choice rests on that.
    ASSERT_EQ(drop_down(program_.verdict_box).currentIndex(), 1);
    expect_messages([this] { click(program_.next_button); }, {});
    EXPECT_EQ(drop_down(program_.verdict_box).currentIndex(), given().item);
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, VerdictShownTest,
                         both_programs_with(FlagCase{"", "", "", -1}, FlagCase{"1", "", "", 0},
                                            FlagCase{"", "1", "", 1}, FlagCase{"", "", "1", 2},
                                            FlagCase{"", "1", "1", 1}, FlagCase{"1", "1", "1", 0},
                                            FlagCase{"是", "", "1", 2}, FlagCase{" 1", "", "", -1}),
                         ProgramName());

// A query for a name and the record it finds (a number in query_records; 0: none).
struct QueryCase {
    const char* name;
    // Counts from 1, as expect_query_finds subtracts 1 to index the records.
    int found;
};

// Prints the searched text in quotes, so that the empty name and a trailing space remain visible
// in a failure.
void PrintTo(const QueryCase& given, std::ostream* out) { *out << '"' << given.name << '"'; }

class QueryTest : public BureauCaseTest<QueryCase> {};

// The kind of unit is part of all four names, so searching for it stops at record 1, while 第二
// occurs only in record 3. Case counts: ABC finds record 4 and abc nothing. The text is not
// trimmed either, so a name followed by a space has no match.
TEST_P(QueryTest, ShowsTheFirstRecordWhoseNameContainsTheText) {
    store_records(query_records());
    expect_query_finds([this] { query(QString::fromUtf8(given().name)); }, given().found);
}

// An empty name finds no kindergarten: kgsummary then looks for the code, which is empty too.
INSTANTIATE_TEST_SUITE_P(Kgsummary, QueryTest,
                         program_with(kgsummary_program, QueryCase{"幼儿园", 1},
                                      QueryCase{"第二", 3}, QueryCase{"实验幼儿园", 2},
                                      QueryCase{"ABC", 4}, QueryCase{"", 0}, QueryCase{"abc", 0},
                                      QueryCase{"第三", 0}, QueryCase{"实验幼儿园 ", 0}),
                         ProgramName());

// An empty name is in every name.
INSTANTIATE_TEST_SUITE_P(Pssummary, QueryTest,
                         program_with(pssummary_program, QueryCase{"学前班", 1},
                                      QueryCase{"第二", 3}, QueryCase{"实验学前班", 2},
                                      QueryCase{"ABC", 4}, QueryCase{"", 1}, QueryCase{"abc", 0},
                                      QueryCase{"第三", 0}, QueryCase{"实验学前班 ", 0}),
                         ProgramName());

}  // namespace
}  // namespace inspection::bureau_windows
