// 年检操作 and the verdict button (确认 in kgsummary, 保存 in pssummary) in both bureau programs:
// the verdict and its date in the record shown.
#include <gmock/gmock.h>

#include "bureau_windows/bureau_window.h"
#include "bureau_windows/programs.h"
#include "common/bureau/verdict_history.h"
#include "support/held_lock.h"

namespace inspection::bureau_windows {
namespace {

using test_support::file_bytes;
using ::testing::ElementsAre;

// The usual summary for these tests: 甲, 乙 and 丙 with 园 or 班 added, in one district and without
// verdicts. A record on either side of the second lets a write to the wrong place show.
std::vector<Record> three_records(const ProgramTraits& program) {
    std::vector<Record> records;
    for (const char* name : {"甲", "乙", "丙"}) {
        // The size is read before the new record goes in, so the codes run from 370200001 for 甲 to
        // 370200003 for 丙. Classes ignore them.
        records.push_back(program.unit(QString::fromUtf8(name) + program.short_noun,
                                       QStringLiteral("37020000%1").arg(records.size() + 1),
                                       QStringLiteral("甲区")));
    }
    // Gives the middle record a figure of its own, so that it differs from its neighbours in more
    // than name and code.
    field(records[1], program.fields.children) = QStringLiteral("30");
    return records;
}

// The record with the verdict flags and the verdict date as given.
Record with_verdict(const ProgramTraits& program, Record record, const char* qualified,
                    const char* basically_qualified, const char* not_qualified,
                    const QString& date) {
    // Record is taken by value: the caller's copy stays as it was and can serve for further
    // expectations.
    const FieldRange verdicts = program.fields.verdicts;
    // The flags lie side by side in the order 合格, 基本合格, 不合格, and this function counts on that: the
    // second is first + 1 and the third is last.
    field(record, verdicts.first) = QString::fromUtf8(qualified);
    field(record, verdicts.first + 1) = QString::fromUtf8(basically_qualified);
    field(record, verdicts.last) = QString::fromUtf8(not_qualified);
    field(record, program.fields.verdict_date) = date;
    return record;
}

// Runs over both programs; the table of verdict items further down has a suite of its own.
class VerdictCommandsTest : public BureauWindowTest<> {};

// Follows one window from a query into verdict mode and on into plain browsing, as what the mode
// enables and disables outlasts it.
TEST_P(VerdictCommandsTest, StartsOnTheFirstRecordOfferingTheVerdict) {
    store_records(three_records(program_));
    // Brings 丙 up first. Seeing 甲 afterwards then proves that 年检操作 goes back to the first record
    // and does not keep the one shown.
    query(named("丙"));
    // 丙 has no verdict either, yet entering the mode asks nothing; the reminder belongs to the
    // step buttons.
    expect_messages([this] { menu("年检操作"); }, {});
    EXPECT_EQ(text_of("编辑框1"), named("甲"));
    expect_enabled(program_.editable_in_verdict_mode +
                       QStringList{program_.verdict_box, program_.verdict_button,
                                   program_.next_button, program_.previous_button},
                   true);
    expect_enabled(program_.read_only_in_verdict_mode, false);
    EXPECT_TRUE(control(program_.verdict_button).isVisible());
    // A record without verdict: stepping on asks first. Offered, the verdict stays so in plain
    // browsing too; what verdict mode disabled stays disabled.
    dialogs_.answer(ui::Answer::ok);
    click(program_.next_button);
    EXPECT_THAT(dialogs_.take_messages(), ElementsAre(reminder));
    // In contrast to 年检操作, this keeps the place: 乙, reached by the step, is still shown.
    menu("浏览数据");
    EXPECT_EQ(text_of("编辑框1"), named("乙"));
    EXPECT_TRUE(drop_down(program_.verdict_box).isEnabled());
    EXPECT_TRUE(control(program_.verdict_button).isVisible());
    expect_enabled(program_.read_only_in_verdict_mode, false);
}

// Three saves on the same record. The window's own save must not count as a change made elsewhere,
// or the second would be turned down.
TEST_P(VerdictCommandsTest, SavingAgainReplacesTheVerdictAndItsDate) {
    const std::vector<Record> before = three_records(program_);
    store_records(before);
    menu("年检操作");
    // Sets the flag 合格, which the next save has to clear.
    save_verdict(QStringLiteral("合格"), {verdict_saved(QStringLiteral("合格"))});
    clock_.set_today(QDate(2015, 3, 8));
    save_verdict(QStringLiteral("不合格"), {verdict_saved(QStringLiteral("不合格"))});
    // Expected is the original record with just the new flag and date: the old "1" under 合格 is
    // gone, the other fields are untouched, and the date has no leading zeros.
    EXPECT_EQ(stored_records()[0],
              with_verdict(program_, before[0], "", "", "1", QStringLiteral("2015年3月8日")));
    // Another day and another item, so that neither the flag nor the date can be left over from
    // the save before.
    clock_.set_today(QDate(2021, 11, 3));
    save_verdict(QStringLiteral("基本合格"), {verdict_saved(QStringLiteral("基本合格"))});
    EXPECT_EQ(stored_records()[0],
              with_verdict(program_, before[0], "", "1", "", QStringLiteral("2021年11月3日")));
}

TEST_P(VerdictCommandsTest, SavingWithoutAChoiceWritesNothing) {
    store_records(three_records(program_));
    const QByteArray before = file_bytes(dir_.local_record_file());
    menu("年检操作");
    // Index -1 is Qt's sign for no selection. Were an item preselected, the click would save it
    // and the test would check something else.
    ASSERT_EQ(drop_down(program_.verdict_box).currentIndex(), -1);
    std::vector<Message> expected;
    // pssummary answers with a message, while the text of kgsummary is empty and the list then
    // stays empty, which demands silence.
    if (!program_.verdict_not_chosen.isEmpty()) {
        expected.push_back(ok_message(program_.verdict_not_chosen));
    }
    expect_messages([this] { click(program_.verdict_button); }, expected);
    EXPECT_EQ(file_bytes(dir_.local_record_file()), before);
}

// No records are stored, so 年检操作 has nothing to show and says so. A verdict can still be picked,
// and the button must find out for itself that it has no record to put it in.
TEST_P(VerdictCommandsTest, SavingWithNoRecordShownStoresNothing) {
    expect_messages([this] { menu("年检操作"); }, {no_records});
    save_verdict(QStringLiteral("合格"), {ok_message(program_.nothing_shown)});
    EXPECT_TRUE(stored_records().empty());
}

// The chosen item outlives the record in the drop-down. The button must go by the record shown, or
// it would write the verdict into one the user no longer sees.
TEST_P(VerdictCommandsTest, AChosenVerdictIsNotSavedOnceACommandHidTheRecord) {
    const std::vector<Record> before = three_records(program_);
    store_records(before);
    std::vector<std::pair<QString, Message>> hiding;
    // Applies to pssummary, which thus goes through two hiding commands, while kgsummary goes
    // through 数据导入 alone.
    if (program_.failed_year_lookup_hides_window) hiding.emplace_back(year_item(2019), no_archive);
    hiding.emplace_back(QStringLiteral("数据导入"), empty_question);
    for (const auto& [item, message] : hiding) {
        SCOPED_TRACE(item.toStdString());
        // Shows a record again at the start of the pass, since the command of the pass before has
        // hidden it.
        menu("年检操作");
        driver_.pick_item(program_.verdict_box, QStringLiteral("合格"));
        // The message about the missing archive has just an OK button. The question about emptying
        // gets no, because yes would remove the records compared below.
        dialogs_.answer(message.buttons == ui::Buttons::ok ? ui::Answer::ok : ui::Answer::no);
        menu(item);
        EXPECT_THAT(dialogs_.take_messages(), ElementsAre(message));
        // The panel is gone with the record; shown by hand, its button still saves nothing.
        control("分组框6").show();
        // Makes sure that the choice still stands, so that the refusal to save comes from the
        // hidden record and not from a missing choice.
        ASSERT_EQ(drop_down(program_.verdict_box).currentText(), QStringLiteral("合格"));
        expect_messages([this] { click(program_.verdict_button); },
                        {ok_message(program_.nothing_shown)});
        EXPECT_EQ(stored_records(), before);
    }
}

// An export between showing a record and judging it must not move the window's place in the
// summary.
TEST_P(VerdictCommandsTest, AVerdictAfterAnExportLandsInTheRecordShown) {
    const std::vector<Record> before = three_records(program_);
    store_records(before);
    menu("年检操作");
    // Steps to 乙: if the export reset the place to the first record, the verdict would land in 甲
    // and show there.
    expect_messages([this] { click(program_.next_button); }, {reminder});
    expect_messages([this] { menu("导出上报数据库"); }, {exported});
    EXPECT_EQ(text_of("编辑框1"), named("乙"));
    save_verdict(QStringLiteral("基本合格"), {verdict_saved(QStringLiteral("基本合格"))});
    // The test sets no day itself; 15 June 2021 is the day the clock starts with.
    EXPECT_THAT(stored_records(), ElementsAre(before[0],
                                              with_verdict(program_, before[1], "", "1", "",
                                                           QStringLiteral("2021年6月15日")),
                                              before[2]));
    // The export's name takes the year and the first record's district. It was written before the
    // verdict, so it must still match the records without one.
    EXPECT_EQ(stored_records(
                  dir_.file(QStringLiteral("数据/") + export_name(2021, QStringLiteral("甲区")))),
              before)
        << "the export holds the summary as it was";
}

TEST_P(VerdictCommandsTest, AVerdictAfterAQueryWithoutMatchLandsInTheRecordShown) {
    const std::vector<Record> before = three_records(program_);
    store_records(before);
    // Finds 丙 by part of its name and shows it. The query for 丁 finds nothing and must leave both
    // the display and the place of the next save as they are.
    query(QStringLiteral("丙"));
    expect_messages([this] { query(QStringLiteral("丁")); }, {ok_message(program_.not_found)});
    save_verdict(QStringLiteral("合格"), {verdict_saved(QStringLiteral("合格"))});
    EXPECT_THAT(stored_records(), ElementsAre(before[0], before[1],
                                              with_verdict(program_, before[2], "1", "", "",
                                                           QStringLiteral("2021年6月15日"))));
}

// Each verdict saved leaves its entry in 年检记录.edb, the newest first; a verdict that cannot be
// saved leaves none, and one whose entry cannot be written is not saved.
TEST_P(VerdictCommandsTest, EachSavedVerdictIsRecordedWithWhatItReplaced) {
    // Stays in force to the end of the test, because two of the saves below run into a locked
    // file.
    const test_support::ShortBusyTimeout short_wait;
    const std::vector<Record> records = three_records(program_);
    store_records(records);
    const ProgramLayout layout(dir_.path(), program_.field_count);
    menu("年检操作");
    // Sets the time alone; the day remains 15 June 2021, as the older entry shows at the end.
    clock_.set_time_of_day(QTime(9, 41, 7));
    save_verdict(QStringLiteral("合格"), {verdict_saved(QStringLiteral("合格"))});
    // The day goes back by six years on purpose: the entry of 2015 must still come first, so
    // newest means saved last and not dated last.
    clock_.set_today(QDate(2015, 3, 8));
    clock_.set_time_of_day(QTime(16, 2, 59));
    save_verdict(QStringLiteral("不合格"), {verdict_saved(QStringLiteral("不合格"))});

    // The state after the two good saves, against which the refused ones are measured.
    const std::vector<Record> judged = stored_records();
    // Either file is locked in turn, and both cases give the same message. With the history locked
    // the summary must not take the verdict; with the summary locked the history must not keep an
    // entry.
    for (const auto& [held, file] : {std::pair{"history", bureau::verdict_history_file(layout)},
                                     std::pair{"summary", layout.base_record_file()}}) {
        SCOPED_TRACE(held);
        // Lives for one pass, so the first file is free again before the second is locked, and
        // both are free for the reading below.
        test_support::HeldLock lock(file, dir_.password(), test_support::Hold::writing);
        ASSERT_TRUE(lock.held());
        save_verdict(QStringLiteral("基本合格"),
                     {ok_message(QStringLiteral("年检结果保存失败：数据文件正被其他程序使用，无法"
                                                "写入，其中原有的数据没有改变。"))});
    }
    EXPECT_EQ(stored_records(), judged);

    const bureau::VerdictHistoryRead history = bureau::read_verdict_history(layout);
    ASSERT_EQ(history.error, OpenError::none);
    // Two entries from four attempts: the refused saves have left none. The test stops on another
    // number, as both entries are read by index.
    ASSERT_EQ(history.entries.size(), 2u);
    const Record& first = records[0];
    // The code for a kindergarten, the name for a class.
    const QString key = field(first, program_.fields.key);
    const auto expect_entry = [&](const bureau::VerdictEntry& entry, const QDateTime& time,
                                  const QString& before, const QString& after,
                                  const QString& date) {
        EXPECT_EQ(entry.time, time);
        EXPECT_EQ(entry.user, bureau::computer_user_name());
        // The comparison above would also hold if both names were empty, so this asks for a real
        // one.
        EXPECT_FALSE(entry.user.isEmpty());
        EXPECT_EQ(entry.program, QString::fromUtf8(program_.name));
        EXPECT_EQ(entry.key, key);
        EXPECT_EQ(entry.name, field(first, program_.fields.name));
        EXPECT_EQ(entry.district, QStringLiteral("甲区"));
        EXPECT_EQ(entry.before, before);
        EXPECT_EQ(entry.after, after);
        EXPECT_EQ(entry.date, date);
    };
    // The later save: it replaced 合格, which therefore stands as the verdict before.
    expect_entry(history.entries[0], QDateTime(QDate(2015, 3, 8), QTime(16, 2, 59)),
                 QStringLiteral("合格"), QStringLiteral("不合格"), QStringLiteral("2015年3月8日"));
    // The first save found no verdict, so the text before is empty.
    expect_entry(history.entries[1], QDateTime(QDate(2021, 6, 15), QTime(9, 41, 7)), QString(),
                 QStringLiteral("合格"), QStringLiteral("2021年6月15日"));
}

// A colleague's verdict given in another program after this window showed the record is not
// written over: nothing is stored, the window says what the record holds now and shows it.
TEST_P(VerdictCommandsTest, AVerdictGivenElsewhereSinceTheRecordWasShownIsKept) {
    // Kept to build the expected records from, both for the colleague's verdict and for the
    // officer's.
    const std::vector<Record> before = three_records(program_);
    store_records(before);
    menu("年检操作");
    ASSERT_EQ(text_of("编辑框1"), named("甲"));
    // Changes the stored first record to 合格 behind the window's back; the window goes on showing 甲
    // without a verdict until the save below.
    ASSERT_TRUE(give_verdict_elsewhere(1, 0, QDate(2021, 6, 1)));
    const std::vector<Record> colleagues = stored_records();
    // Checks the setup itself: the test means nothing unless the other verdict really is in the
    // file.
    ASSERT_EQ(colleagues[0],
              with_verdict(program_, before[0], "1", "", "", QStringLiteral("2021年6月1日")));

    // The message names the record and the verdict and date found in the file. The program's name
    // is compared as a std::string because == on two const char pointers would compare addresses.
    save_verdict(
        QStringLiteral("不合格"),
        {ok_message(
            QStringLiteral("年检结果没有保存：在您查看之后，%1的年检结果已被改动：%2（现为"
                           "“合格”，2021年6月1日）。现在显示的是保存的数据，请核对后再设定。")
                .arg(program_.name == std::string("kgsummary") ? "幼儿园" : "学前班",
                     named("甲")))});
    EXPECT_EQ(stored_records(), colleagues);
    EXPECT_EQ(history_size(), 1u) << "only the colleague's verdict is recorded";
    // The officer's choice 不合格 has given way to the stored verdict, so what is shown matches the
    // file again.
    EXPECT_EQ(drop_down(program_.verdict_box).currentText(), QStringLiteral("合格"));

    // Shown as it is stored now, the record takes the officer's verdict.
    save_verdict(QStringLiteral("不合格"), {verdict_saved(QStringLiteral("不合格"))});
    // The second attempt starts from the reloaded record and goes through, clearing the
    // colleague's flag and date.
    EXPECT_EQ(stored_records()[0],
              with_verdict(program_, before[0], "", "", "1", QStringLiteral("2021年6月15日")));
    // One entry for the colleague's verdict and one for the officer's.
    EXPECT_EQ(history_size(), 2u);
}

// After a password change that left the verdict history behind, a verdict says that the history
// cannot be opened, not that the summary cannot be written, and stores nothing.
TEST_P(VerdictCommandsTest, AHistoryThatCannotBeOpenedIsNamedAndNothingIsStored) {
    const std::vector<Record> before = three_records(program_);
    store_records(before);
    const QString history =
        bureau::verdict_history_file(ProgramLayout(dir_.path(), program_.field_count));
    // The history is there and has the right number of fields, but it is locked with another
    // password than the program uses, so opening it must fail.
    ASSERT_TRUE(
        create_record_file(history, QStringLiteral("旧密码"), bureau::verdict_history_field_count));
    menu("年检操作");
    // The file under another password is reported as not_record_file. The message gives the
    // history's path in the platform's own form, so the user can find the file.
    save_verdict(QStringLiteral("合格"),
                 {ok_message(QStringLiteral("年检结果没有保存：年检记录文件 %1 无法打开：%2汇总"
                                            "数据没有改变。")
                                 .arg(QDir::toNativeSeparators(history),
                                      describe(OpenError::not_record_file)))});
    // The summary itself could have been written; the verdict is held back because its history
    // entry cannot be made.
    EXPECT_EQ(stored_records(), before);
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, VerdictCommandsTest, both_programs(), ProgramName());

// A verdict item and the flags it stores.
struct VerdictCase {
    // The text as it stands in the drop-down and in the message that confirms the save.
    const char* item;
    // One of the three flags is "1" and the others are empty; an empty text also checks that the
    // field was not filled with something like a zero.
    const char* qualified;
    const char* basically_qualified;
    const char* not_qualified;
};

void PrintTo(const VerdictCase& given, std::ostream* out) { *out << given.item; }

class VerdictTableTest : public BureauCaseTest<VerdictCase> {};

// Checks what is stored and then what is shown, walking 乙, 甲, 乙, 丙, 乙 so that the judged record is
// reached and left in both directions.
TEST_P(VerdictTableTest, StoresTheFlagsAndTodayInTheShownRecordOnly) {
    const std::vector<Record> before = three_records(program_);
    store_records(before);
    menu("年检操作");
    // Moves to the middle record, which has neighbours on both sides that must stay unchanged.
    expect_messages([this] { click(program_.next_button); }, {reminder});
    const QString item = QString::fromUtf8(given().item);
    save_verdict(item, {verdict_saved(item)});
    EXPECT_THAT(stored_records(),
                ElementsAre(before[0],
                            with_verdict(program_, before[1], given().qualified,
                                         given().basically_qualified, given().not_qualified,
                                         QStringLiteral("2021年6月15日")),
                            before[2]));
    EXPECT_EQ(text_of("编辑框1"), named("乙")) << "saving does not move on";
    // Saved, the record is left without the question and shows its verdict when shown again,
    // whichever way the step comes.
    expect_messages([this] { click(program_.previous_button); }, {});
    // 甲 has no verdict, so the drop-down must be cleared and not carry over the item of 乙.
    EXPECT_EQ(drop_down(program_.verdict_box).currentIndex(), -1);
    // The question is about the record being left: 甲 has no verdict and brings the reminder,
    // although 乙, where the step leads, has one.
    expect_messages([this] { click(program_.next_button); }, {reminder});
    EXPECT_EQ(drop_down(program_.verdict_box).currentText(), item);
    // 乙 has its verdict, so leaving it brings no question.
    expect_messages([this] { click(program_.next_button); }, {});
    EXPECT_EQ(drop_down(program_.verdict_box).currentIndex(), -1);
    // The same from the other side: leaving 丙 asks, and the saved verdict of 乙 comes up again.
    expect_messages([this] { click(program_.previous_button); }, {reminder});
    EXPECT_EQ(drop_down(program_.verdict_box).currentText(), item);
}

// Three verdict items over two programs make six runs.
INSTANTIATE_TEST_SUITE_P(BothPrograms, VerdictTableTest,
                         both_programs_with(VerdictCase{"合格", "1", "", ""},
                                            VerdictCase{"基本合格", "", "1", ""},
                                            VerdictCase{"不合格", "", "", "1"}),
                         ProgramName());

}  // namespace
}  // namespace inspection::bureau_windows
