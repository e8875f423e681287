// 总览 in both bureau programs: every record in one table, sorted, filtered, and a double click
// to the record.
#include <gmock/gmock.h>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "bureau_windows/programs.h"
#include "common/bureau/verdict_history.h"
#include "common/ui/season/column_widths.h"
#include "season_windows/season_window.h"
#include "support/event_loop.h"
#include "support/full_disk.h"
#include "support/held_lock.h"

namespace inspection::season_windows {
namespace {

using bureau_windows::both_programs;
using bureau_windows::ProgramName;
using ::testing::ElementsAre;

// Drives the 总览 window as an officer would, in every program that both_programs() supplies, and
// checks the table, the files it exports, the records stored and the verdict history. A test first
// stores a small summary, then opens the window from the main menu and reads the cells back by
// column heading. 序号 is a record's place in the summary and stays with it through sorts and
// filters, so the tests use it to tell which rows are shown. Dialogs are answered from a queue, so
// each answer must be given before the button that needs it is pressed.
const QString overview = QStringLiteral("总览");

class OverviewTest : public SeasonWindowTest {
protected:
    // A unit with a number of children (empty for none) and a verdict item (-1 for none).
    Record with(const QString& name, const QString& code, const QString& district,
                const QString& children, int verdict) const {
        Record record = unit(name, code, district);
        field(record, program_.fields.children) = children;
        if (verdict >= 0) {
            field(record, program_.fields.verdicts.first + verdict) = QStringLiteral("1");
            field(record, program_.fields.verdict_date) = QStringLiteral("2021年6月1日");
        }
        return record;
    }
    // 阳光 (yang), 北辰 (bei), 东方 (dong) and one without a name, in that order in the summary.
    void store_season() {
        store_records(
            {with(QStringLiteral("阳光") + program_.short_noun, "370200003", "甲区", "100", 0),
             with(QStringLiteral("北辰") + program_.short_noun, "370200001", "乙区", "9", -1),
             with(QStringLiteral("东方") + program_.short_noun, "370200002", "甲区", "", 2),
             with(QString(), "370200004", "乙区", "20", -1)});
    }
    void open_overview() {
        menu("总览");
        ASSERT_NE(season_window(overview), nullptr);
    }
    int column(const QString& name) {
        return int(table(overview, QStringLiteral("总览表")).columns.indexOf(name));
    }
    // The texts of a column in the order shown.
    QStringList shown_column(const QString& name) {
        QStringList cells;
        for (const QStringList& row : table(overview, QStringLiteral("总览表")).rows) {
            cells << row.value(column(name));
        }
        return cells;
    }
    void sort_by(const QString& name, Qt::SortOrder order) {
        in_window<QTableView>(overview, QStringLiteral("总览表")).sortByColumn(column(name), order);
    }
    // 设定年检结果… on the rows selected, choosing item with today's date and answering 是 and OK:
    // the message boxes shown.
    std::vector<Message> set_verdicts(int item) {
        dialogs_.answer_verdict(ui::VerdictChoice{item, clock_.today()});
        dialogs_.answer(ui::Answer::yes);
        dialogs_.answer_ok();
        press(overview, QStringLiteral("设定年检结果…"));
        return dialogs_.take_messages();
    }
    QString count_line() { return in_window<QLabel>(overview, QStringLiteral("状态")).text(); }
    QString unit_word() const { return program_.name == std::string("kgsummary") ? "所" : "个"; }
    ProgramLayout layout() const { return ProgramLayout(dir_.path(), program_.field_count); }
    std::vector<bureau::VerdictEntry> history() const {
        const bureau::VerdictHistoryRead read = bureau::read_verdict_history(layout());
        EXPECT_EQ(read.error, OpenError::none);
        return read.entries;
    }
};

TEST_P(OverviewTest, ListsEveryRecordInTheSummarysOrderWithItsColumns) {
    store_season();
    open_overview();
    const ShownTable shown = table(overview, QStringLiteral("总览表"));
    QStringList columns{"序号", "区县", "名称"};
    // The code has its own column in one program only, which moves every column after 名称 one place
    // to the right.
    if (program_.name == std::string("kgsummary")) columns << "编码";
    columns << "班级数"
            << "幼儿总数"
            << "教职工总数"
            << "年检结果"
            << "年检日期"
            << "问题数";
    EXPECT_EQ(shown.columns, columns);
    EXPECT_THAT(shown_column("序号"), ElementsAre("1", "2", "3", "4"));
    // A record without a verdict shows an empty cell here, although the filter calls that state
    // 未年检.
    EXPECT_THAT(shown_column("年检结果"), ElementsAre("合格", "", "不合格", ""));
    EXPECT_EQ(shown_column("年检日期").first(), QStringLiteral("2021年6月1日"));
    // A unit without a name breaks a rule.
    EXPECT_NE(shown_column("问题数").last(), QStringLiteral("0"));
    EXPECT_EQ(count_line(), QStringLiteral("显示 4 / 共 4 ") + unit_word());
}

TEST_P(OverviewTest, SortsNumbersAsNumbersChineseByPinyinAndEmptyCellsLast) {
    store_season();
    open_overview();
    sort_by("幼儿总数", Qt::AscendingOrder);
    // As text the order would be 100, 20, 9. The empty cell stays last in both directions, so
    // descending is not simply ascending reversed.
    EXPECT_THAT(shown_column("幼儿总数"), ElementsAre("9", "20", "100", ""));
    sort_by("幼儿总数", Qt::DescendingOrder);
    EXPECT_THAT(shown_column("幼儿总数"), ElementsAre("100", "20", "9", ""));
    sort_by("名称", Qt::AscendingOrder);
    const QString noun = program_.short_noun;
    // By pinyin bei, dong, yang. By code point 东 would come before 北, so this order shows that the
    // sort does not compare raw characters.
    EXPECT_THAT(shown_column("名称"), ElementsAre("北辰" + noun, "东方" + noun, "阳光" + noun, ""));
    sort_by("名称", Qt::DescendingOrder);
    EXPECT_THAT(shown_column("名称"), ElementsAre("阳光" + noun, "东方" + noun, "北辰" + noun, ""));
    // 乙区 (yi) after 甲区 (jia); ties keep the summary's order either way.
    sort_by("区县", Qt::AscendingOrder);
    EXPECT_THAT(shown_column("序号"), ElementsAre("1", "3", "2", "4"));
    sort_by("区县", Qt::DescendingOrder);
    // Within each district the lower number still comes first. Reversing the ascending result
    // would have given 4, 2, 3, 1.
    EXPECT_THAT(shown_column("序号"), ElementsAre("2", "4", "1", "3"));
}

// Each column as wide as Qt's own fitting makes it over every row: the widest text is found
// wherever it is.
TEST_P(OverviewTest, EachColumnFitsItsWidestTextAsTheViewWouldFitIt) {
    // The longest name and the longest count are in the middle row, so a width measured from the
    // first or last row alone would be too small.
    store_records(
        {with(QStringLiteral("阳光") + program_.short_noun, "370200003", "甲区", "100", 0),
         with(QStringLiteral("青岚市第一实验附属分园") + program_.short_noun, "370200001", "乙区",
              "123456", -1),
         with(QString(), "370200004", "乙区", "20", 2)});
    open_overview();
    QTableView& view = in_window<QTableView>(overview, QStringLiteral("总览表"));
    // The last column stretches to the window's edge.
    const int fitted_columns = view.model()->columnCount() - 1;
    // The window's own widths are copied first, because resizeColumnsToContents overwrites them
    // with the ones they are compared against.
    std::vector<int> fitted;
    for (int column = 0; column < fitted_columns; ++column) {
        fitted.push_back(view.columnWidth(column));
    }
    view.resizeColumnsToContents();
    for (int column = 0; column < fitted_columns; ++column) {
        EXPECT_EQ(fitted[std::size_t(column)], view.columnWidth(column))
            << view.model()->headerData(column, Qt::Horizontal).toString().toStdString();
    }
}

TEST_P(OverviewTest, FiltersCombineAndTheCountLineFollows) {
    store_season();
    open_overview();
    auto& district = in_window<QComboBox>(overview, QStringLiteral("区县"));
    auto& verdict = in_window<QComboBox>(overview, QStringLiteral("年检结果"));
    district.setCurrentIndex(district.findText(QStringLiteral("甲区")));
    EXPECT_THAT(shown_column("序号"), ElementsAre("1", "3"));
    // Both filters must hold: 甲区 leaves 1 and 3, and of those only 3 is 不合格.
    verdict.setCurrentIndex(verdict.findText(QStringLiteral("不合格")));
    EXPECT_THAT(shown_column("序号"), ElementsAre("3"));
    EXPECT_EQ(count_line(), QStringLiteral("显示 1 / 共 4 ") + unit_word());
    // The first item lifts the district filter. Were 甲区 still in force, 未年检 would leave nothing,
    // as records 1 and 3 both have verdicts.
    district.setCurrentIndex(0);
    verdict.setCurrentIndex(verdict.findText(QStringLiteral("未年检")));
    EXPECT_THAT(shown_column("序号"), ElementsAre("2", "4"));
    // The text filters as it is typed, over names and codes.
    in_window<QLineEdit>(overview, QStringLiteral("筛选")).setText(QStringLiteral("北"));
    EXPECT_THAT(shown_column("序号"), ElementsAre("2"));
    // Codes are searched only in the program that shows them. 0004 matches the end of 370200004,
    // so a part of the code is enough, and 未年检 still applies.
    if (program_.name == std::string("kgsummary")) {
        in_window<QLineEdit>(overview, QStringLiteral("筛选")).setText(QStringLiteral("0004"));
        EXPECT_THAT(shown_column("序号"), ElementsAre("4"));
    }
    // One row is left whichever branch ran, so the same line holds for both programs.
    EXPECT_EQ(count_line(), QStringLiteral("显示 1 / 共 4 ") + unit_word());
}

TEST_P(OverviewTest, ADoubleClickShowsTheRecordOfTheRowAfterASortAndAFilter) {
    store_season();
    open_overview();
    sort_by("幼儿总数", Qt::DescendingOrder);  // 阳光 (1), none (4), 北辰 (2), 东方 (3)
    in_window<QComboBox>(overview, QStringLiteral("区县"))
        .setCurrentIndex(in_window<QComboBox>(overview, QStringLiteral("区县"))
                             .findText(QStringLiteral("甲区")));
    ASSERT_THAT(shown_column("序号"), ElementsAre("1", "3"));
    QTableView& view = in_window<QTableView>(overview, QStringLiteral("总览表"));
    const QPoint at = view.visualRect(view.model()->index(1, 2)).center();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("东方") + program_.short_noun);
    EXPECT_NE(season_window(overview), nullptr) << "the list stays open";
}

TEST_P(OverviewTest, TheSummaryChangedIsShownAgainWithTheFiltersKept) {
    store_season();
    open_overview();
    in_window<QLineEdit>(overview, QStringLiteral("筛选")).setText(QStringLiteral("阳"));
    ASSERT_THAT(shown_column("年检结果"), ElementsAre("合格"));
    // A verdict given to the first record in the main window.
    expect_messages([this] { menu("年检操作"); }, {});
    save_verdict(QStringLiteral("基本合格"), {verdict_saved(QStringLiteral("基本合格"))});
    // The open window picks up the stored verdict without being opened again.
    EXPECT_THAT(shown_column("年检结果"), ElementsAre("基本合格"));
    EXPECT_EQ(in_window<QLineEdit>(overview, QStringLiteral("筛选")).text(), QStringLiteral("阳"));
    EXPECT_EQ(count_line(), QStringLiteral("显示 1 / 共 4 ") + unit_word());
}

TEST_P(OverviewTest, ExportsWhatIsShownInTheOrderShown) {
    store_season();
    open_overview();
    // Descending by children the records run 1, 4, 2, 3, and 未年检 keeps 4 and 2. That is the
    // reverse of the summary's order, so the file must follow the view.
    sort_by("幼儿总数", Qt::DescendingOrder);
    in_window<QComboBox>(overview, QStringLiteral("年检结果"))
        .setCurrentIndex(in_window<QComboBox>(overview, QStringLiteral("年检结果"))
                             .findText(QStringLiteral("未年检")));
    const QString path = elsewhere_.filePath(QStringLiteral("总览.csv"));
    const QByteArray bytes = export_from(overview, path, QStringLiteral("总览.xls"));
    // The first three bytes, the length of a UTF-8 byte order mark, are cut off so that the first
    // line begins with 序号. Skipping empty parts drops the piece after the last line end.
    const QStringList lines =
        QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("序号,区县,名称")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("4,")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("2,")));
}

// 导出… that cannot write says so and leaves nothing behind: a folder that does not exist, a disk
// that is full, an ending that is neither .csv nor .xls.
TEST_P(OverviewTest, AnExportThatCannotBeWrittenIsToldAndLeavesNothing) {
    store_season();
    open_overview();
    const QString missing = elsewhere_.filePath(QStringLiteral("没有/总览.xls"));
    dialogs_.answer_save_file(missing);
    dialogs_.answer_ok();
    press(overview, QStringLiteral("导出…"));
    EXPECT_EQ(dialogs_.take_messages(),
              std::vector<Message>{test_support::ok_message(
                  QStringLiteral("文件无法写入，没有导出：") + QDir::toNativeSeparators(missing))});
    EXPECT_FALSE(QFile::exists(missing));

    const QString text = elsewhere_.filePath(QStringLiteral("总览.txt"));
    dialogs_.answer_save_file(text);
    dialogs_.answer_ok();
    press(overview, QStringLiteral("导出…"));
    EXPECT_EQ(dialogs_.take_messages(),
              std::vector<Message>{test_support::ok_message(
                  QStringLiteral("文件名须以 .csv 或 .xls 结尾，没有导出：") +
                  QDir::toNativeSeparators(text))});
    EXPECT_FALSE(QFile::exists(text));

    // On a full disk the workbook cannot be finished: the message comes back from the child.
    if (const char* why = test_support::why_no_full_disk()) GTEST_SKIP() << why;
    const QString full = elsewhere_.filePath(QStringLiteral("满.xls"));
    const std::optional<QByteArray> told = test_support::on_full_disk(512, [&] {
        dialogs_.answer_save_file(full);
        dialogs_.answer_ok();
        press(overview, QStringLiteral("导出…"));
        const std::vector<Message> shown = dialogs_.take_messages();
        return shown.empty() ? QByteArray() : shown[0].text.toUtf8();
    });
    ASSERT_TRUE(told);
    EXPECT_EQ(QString::fromUtf8(*told),
              QStringLiteral("文件无法写入，没有导出：") + QDir::toNativeSeparators(full));
    EXPECT_FALSE(QFile::exists(full));
}

TEST_P(OverviewTest, AVerdictForManyIsStoredInEachWithItsDateAfterTheQuestion) {
    store_season();
    const std::vector<Record> before = stored_records();
    open_overview();
    sort_by("幼儿总数", Qt::AscendingOrder);  // 北辰 (2), none (4), 阳光 (1), 东方 (3)
    select_rows(in_window<QTableView>(overview, QStringLiteral("总览表")), {0, 1});
    EXPECT_EQ(count_line(), QStringLiteral("显示 4 / 共 4 %1，已选 2 %1").arg(unit_word()));
    const QDate day(2021, 6, 20);
    clock_.set_time_of_day(QTime(11, 5, 30));
    dialogs_.answer_verdict(ui::VerdictChoice{1, day});
    dialogs_.answer(ui::Answer::yes);
    dialogs_.answer_ok();
    press(overview, QStringLiteral("设定年检结果…"));
    // Named in the summary's order; one without a name by its code, or as having none.
    const QString named = program_.name == std::string("kgsummary")
                              ? QStringLiteral("北辰园、370200004共 2 所幼儿园")
                              : QStringLiteral("北辰班、（无名称）共 2 个学前班");
    EXPECT_EQ(dialogs_.take_messages(),
              (std::vector<Message>{
                  {QStringLiteral("将 %1的年检结果设为“基本合格”？").arg(named), QString(),
                   ui::Buttons::yes_no_default_no},
                  test_support::ok_message(
                      QStringLiteral("已将 %1的年检结果设为“基本合格”，年检日期 2021年6月20日。")
                          .arg(named))}));
    ASSERT_EQ(dialogs_.verdict_dialogs().size(), 1u);
    EXPECT_EQ(dialogs_.verdict_dialogs()[0].date, clock_.today());
    EXPECT_EQ(dialogs_.verdict_dialogs()[0].title,
              QStringLiteral("设定年检结果（已选 2 %1）").arg(unit_word() + program_.noun));
    // Records 2 and 4 have the verdict as the single command writes it; the others are as they
    // were.
    std::vector<Record> expected = before;
    for (const int record : {1, 3}) {
        Record& changed = expected[std::size_t(record)];
        for (int n = program_.fields.verdicts.first; n <= program_.fields.verdicts.last; ++n) {
            field(changed, n) =
                n == program_.fields.verdicts.first + 1 ? QStringLiteral("1") : QString();
        }
        field(changed, program_.fields.verdict_date) = QStringLiteral("2021年6月20日");
    }
    EXPECT_EQ(stored_records(), expected);
    EXPECT_THAT(shown_column("年检结果"), ElementsAre("基本合格", "基本合格", "合格", "不合格"));

    // One entry per record, stamped with the command's moment, the last written first.
    const std::vector<bureau::VerdictEntry> entries = history();
    ASSERT_EQ(entries.size(), 2u);
    for (const auto& [entry, record] :
         {std::pair{entries[0], before[3]}, std::pair{entries[1], before[1]}}) {
        EXPECT_EQ(entry.time, QDateTime(clock_.today(), QTime(11, 5, 30)));
        EXPECT_EQ(entry.user, bureau::computer_user_name());
        EXPECT_EQ(entry.program, QString::fromUtf8(program_.name));
        EXPECT_EQ(entry.key, field(record, program_.fields.key));
        EXPECT_EQ(entry.name, field(record, program_.fields.name));
        EXPECT_EQ(entry.district, QStringLiteral("乙区"));
        EXPECT_EQ(entry.before, QString());
        EXPECT_EQ(entry.after, QStringLiteral("基本合格"));
        EXPECT_EQ(entry.date, QStringLiteral("2021年6月20日"));
    }
    EXPECT_NE(entries[0].key, entries[1].key);
    // The texts every entry repeats are read as one string each, shared by the entries.
    for (const auto shared : {&bureau::VerdictEntry::user, &bureau::VerdictEntry::program,
                              &bureau::VerdictEntry::district, &bureau::VerdictEntry::after,
                              &bureau::VerdictEntry::date}) {
        EXPECT_EQ((entries[0].*shared).constData(), (entries[1].*shared).constData());
    }

    // Given again, the entry tells the verdict it replaced.
    select_rows(in_window<QTableView>(overview, QStringLiteral("总览表")), {0});
    dialogs_.answer_verdict(ui::VerdictChoice{2, day});
    dialogs_.answer(ui::Answer::yes);
    dialogs_.answer_ok();
    press(overview, QStringLiteral("设定年检结果…"));
    dialogs_.take_messages();
    const std::vector<bureau::VerdictEntry> again = history();
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(again[0].key, field(before[1], program_.fields.key));
    EXPECT_EQ(again[0].before, QStringLiteral("基本合格"));
    EXPECT_EQ(again[0].after, QStringLiteral("不合格"));
}

// Verdicts a colleague gave from another program after 总览 read the summary are not written
// over: none of the command's verdicts is stored, the window names the records with what they
// hold now, and shows the summary as it is stored.
TEST_P(OverviewTest, VerdictsGivenElsewhereMeanwhileStopTheWholeCommand) {
    store_season();
    open_overview();
    sort_by("幼儿总数", Qt::AscendingOrder);  // 北辰 (2), none (4), 阳光 (1), 东方 (3)
    select_rows(in_window<QTableView>(overview, QStringLiteral("总览表")), {0, 1, 3});
    const bool kindergartens = program_.name == std::string("kgsummary");
    const QString noun = program_.short_noun;
    const QString unit = unit_word() + program_.noun;
    const QString unnamed =
        kindergartens ? QStringLiteral("370200004") : QStringLiteral("（无名称）");
    const QString question = QStringLiteral("将 北辰%1、东方%1、%2共 3 %3的年检结果设为“不合格”？")
                                 .arg(noun, unnamed, unit);
    // While the officer reads the question, a colleague judges 北辰 and the one without a name.
    bool given = false;
    dialogs_.when_shown(question, [&] {
        given = give_verdict_elsewhere(2, 0, QDate(2021, 6, 18)) &&
                give_verdict_elsewhere(4, 1, QDate(2021, 6, 18));
    });
    const std::vector<Record> before = stored_records();
    const std::vector<Message> told = set_verdicts(2);
    ASSERT_TRUE(given);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].text, question);
    EXPECT_EQ(
        told[1].text,
        QStringLiteral("没有设定任何年检结果：在您查看之后，%1的年检结果已被改动：北辰%2（现为“"
                       "合格”，2021年6月18日）、%3（现为“基本合格”，2021年6月18日）共 2 %4。"
                       "总览已显示保存的年检结果，请核对后重新选择。")
            .arg(program_.noun, noun, unnamed, unit));
    // The colleague's verdicts stand, 东方 keeps its own, and only the colleague's are recorded.
    std::vector<Record> expected = before;
    for (const auto& [record, item] : {std::pair{1, 0}, std::pair{3, 1}}) {
        for (int n = program_.fields.verdicts.first; n <= program_.fields.verdicts.last; ++n) {
            field(expected[std::size_t(record)], n) =
                n == program_.fields.verdicts.first + item ? QStringLiteral("1") : QString();
        }
        field(expected[std::size_t(record)], program_.fields.verdict_date) =
            QStringLiteral("2021年6月18日");
    }
    EXPECT_EQ(stored_records(), expected);
    EXPECT_EQ(history().size(), 2u);
    EXPECT_THAT(shown_column("年检结果"), ElementsAre("合格", "基本合格", "合格", "不合格"));
}

TEST_P(OverviewTest, NoOrAFailureWritesNone) {
    store_season();
    const std::vector<Record> before = stored_records();
    open_overview();
    QTableView& view = in_window<QTableView>(overview, QStringLiteral("总览表"));
    select_rows(view, {0, 1, 2});
    dialogs_.answer_verdict(ui::VerdictChoice{0, clock_.today()});
    dialogs_.answer(ui::Answer::no);
    press(overview, QStringLiteral("设定年检结果…"));
    EXPECT_EQ(dialogs_.take_messages().size(), 1u);
    EXPECT_EQ(stored_records(), before);

    // The third record's place holds another record now: nothing is written.
    std::vector<Record> changed = before;
    std::swap(changed[2], changed[3]);
    store_records(changed);
    const std::vector<Message> told = set_verdicts(0);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_TRUE(told[1].text.startsWith(
        QStringLiteral("汇总数据文件在此期间被改动过，没有设定任何年检结果")));
    EXPECT_EQ(stored_records(), changed);

    // Another program holds the summary or the verdict history for writing: nothing is written,
    // and the officer is told.
    const test_support::ShortBusyTimeout short_wait;
    ASSERT_TRUE(QFile::exists(bureau::verdict_history_file(layout())))
        << "made, empty, by the first command that went as far as storing";
    for (const QString& held : {dir_.local_record_file(), bureau::verdict_history_file(layout())}) {
        SCOPED_TRACE(held.toStdString());
        test_support::HeldLock lock(held, dir_.password(), test_support::Hold::writing);
        ASSERT_TRUE(lock.held());
        select_rows(view, {0});
        dialogs_.answer_verdict(ui::VerdictChoice{0, clock_.today()});
        dialogs_.answer(ui::Answer::yes);
        dialogs_.answer_ok();
        press(overview, QStringLiteral("设定年检结果…"));
        const std::vector<Message> locked = dialogs_.take_messages();
        ASSERT_EQ(locked.size(), 2u);
        EXPECT_TRUE(locked[1].text.contains(QStringLiteral("正被其他程序使用")))
            << locked[1].text.toStdString();
    }
    EXPECT_EQ(stored_records(), changed);
    EXPECT_TRUE(history().empty());

    // Nothing selected: it says what to do.
    view.clearSelection();
    dialogs_.answer_ok();
    press(overview, QStringLiteral("设定年检结果…"));
    EXPECT_TRUE(dialogs_.take_messages()[0].text.startsWith(QStringLiteral("请先在表中选择")));
}

// A verdict history left with another password names itself, and no verdict is stored.
TEST_P(OverviewTest, AHistoryThatCannotBeOpenedIsNamedAndNoVerdictIsStored) {
    store_season();
    const std::vector<Record> before = stored_records();
    const QString held = bureau::verdict_history_file(layout());
    ASSERT_TRUE(
        create_record_file(held, QStringLiteral("旧密码"), bureau::verdict_history_field_count));
    open_overview();
    select_rows(in_window<QTableView>(overview, QStringLiteral("总览表")), {0, 1});
    const std::vector<Message> told = set_verdicts(0);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[1].text,
              QStringLiteral("年检结果没有保存：年检记录文件 %1 无法打开：%2汇总数据没有改变。")
                  .arg(QDir::toNativeSeparators(held), describe(OpenError::not_record_file)));
    EXPECT_EQ(stored_records(), before);
}

// The verdict for many is written on a worker: meanwhile the window shows its progress and what
// writes the summary, here and in the main window, is disabled; the outcome is told as before,
// and each record is written once.
TEST_P(OverviewTest, AVerdictForManyIsWrittenOnAWorkerWithTheWritersDisabledMeanwhile) {
    store_season();
    open_overview();
    QTableView& view = in_window<QTableView>(overview, QStringLiteral("总览表"));
    auto& button = in_window<QPushButton>(overview, QStringLiteral("设定年检结果…"));
    auto& progress = in_window<QProgressBar>(overview, QStringLiteral("进度"));
    EXPECT_FALSE(progress.isVisible());
    select_rows(view, {0, 1, 2, 3});
    dialogs_.answer_verdict(ui::VerdictChoice{0, clock_.today()});
    dialogs_.answer(ui::Answer::yes);
    dialogs_.answer_ok();
    // Clicked without taking the events: the outcome cannot have arrived.
    button.click();
    EXPECT_TRUE(progress.isVisible());
    EXPECT_EQ(progress.maximum(), 8) << "a step as each record is checked and as it is written";
    EXPECT_FALSE(button.isEnabled());
    EXPECT_TRUE(in_window<QPushButton>(overview, QStringLiteral("导出…")).isEnabled());
    expect_writers_enabled(false);

    test_support::finish_readings();
    const std::vector<Message> told = dialogs_.take_messages();
    ASSERT_EQ(told.size(), 2u);
    EXPECT_TRUE(told[1].text.startsWith(QStringLiteral("已将 "))) << told[1].text.toStdString();
    EXPECT_FALSE(progress.isVisible());
    EXPECT_TRUE(button.isEnabled());
    expect_writers_enabled(true);
    EXPECT_EQ(history().size(), 4u);
    EXPECT_THAT(shown_column("年检结果"), ElementsAre("合格", "合格", "合格", "合格"));
}

// Closed while the verdict is written, the window stays until the write has ended and its
// outcome is told, and so does the main window.
TEST_P(OverviewTest, ClosedWhileAVerdictIsWrittenTheWindowWaitsForTheOutcome) {
    store_season();
    open_overview();
    select_rows(in_window<QTableView>(overview, QStringLiteral("总览表")), {1, 3});
    dialogs_.answer_verdict(ui::VerdictChoice{2, clock_.today()});
    dialogs_.answer(ui::Answer::yes);
    dialogs_.answer_ok();
    in_window<QPushButton>(overview, QStringLiteral("设定年检结果…")).click();
    EXPECT_FALSE(window_.close()) << "the main window waits for the write";
    EXPECT_FALSE(open_window(overview).close());
    EXPECT_TRUE(open_window(overview).isVisible());

    test_support::finish_readings();
    const std::vector<Message> told = dialogs_.take_messages();
    ASSERT_EQ(told.size(), 2u);
    EXPECT_TRUE(told[1].text.startsWith(QStringLiteral("已将 "))) << told[1].text.toStdString();
    EXPECT_EQ(season_window(overview), nullptr) << "closed once told";
    EXPECT_EQ(history().size(), 2u);
    EXPECT_TRUE(window_.isVisible());
    expect_writers_enabled(true);
}

// 总览 and 年检记录 list the districts as the record form does, then any other text, whatever
// their order in the summary or in pinyin.
TEST_P(OverviewTest, TheDistrictFiltersListTheFormsOrder) {
    store_records({with(QStringLiteral("阳光"), "370200001", "乙区", "1", -1),
                   with(QStringLiteral("北辰"), "370200002", "丙开发区", "1", -1),
                   with(QStringLiteral("东方"), "370200003", "其他区", "1", -1),
                   with(QStringLiteral("海滨"), "370200004", "市直", "1", -1),
                   with(QStringLiteral("浮山"), "370200005", "", "1", -1),
                   with(QStringLiteral("湛山"), "370200006", "甲区", "1", -1)});
    const QStringList expected{"全部区县", "市直", "甲区", "乙区", "丙开发区", "（空）", "其他区"};
    const auto items = [](const QComboBox& choice) {
        QStringList texts;
        for (int item = 0; item < choice.count(); ++item) texts << choice.itemText(item);
        return texts;
    };
    open_overview();
    EXPECT_EQ(items(in_window<QComboBox>(overview, QStringLiteral("区县"))), expected);

    select_rows(in_window<QTableView>(overview, QStringLiteral("总览表")), {0, 1, 2, 3, 4, 5});
    ASSERT_EQ(set_verdicts(0).size(), 2u);
    menu("年检记录");
    EXPECT_EQ(items(in_window<QComboBox>(QStringLiteral("年检记录"), QStringLiteral("区县"))),
              expected);
}

// A text wider than the cap, far down the table, leaves its column at the cap, so that the
// other columns stay in sight; its tooltip shows the whole text.
TEST_P(OverviewTest, ALongTextIsCutAtTheCapAndWholeInItsTooltip) {
    const QString long_name =
        QStringLiteral("青岚市崂山区沙子口街道办事处第一实验附属分园").repeated(3).left(49) +
        QStringLiteral("幼儿园");
    ASSERT_EQ(long_name.size(), 52);
    const QString long_date =
        QStringLiteral("二〇二一年六月一日上午由区教育局学前教育科检查组复查");
    std::vector<Record> records;
    for (int n = 0; n < 40; ++n) {
        records.push_back(with(QStringLiteral("阳光%1").arg(n),
                               QStringLiteral("3702%1").arg(n, 5, 10, QChar('0')), "甲区", "10",
                               0));
    }
    field(records.back(), program_.fields.name) = long_name;
    field(records.back(), program_.fields.verdict_date) = long_date + long_date;
    store_records(records);
    open_overview();
    QTableView& view = in_window<QTableView>(overview, QStringLiteral("总览表"));
    const int cap = ui::widest_column(view);
    for (const auto& [name, text] :
         {std::pair{QStringLiteral("名称"), long_name},
          std::pair{QStringLiteral("年检日期"), long_date + long_date}}) {
        SCOPED_TRACE(name.toStdString());
        const QModelIndex cell = view.model()->index(39, column(name));
        ASSERT_EQ(cell.data().toString(), text);
        EXPECT_EQ(cell.data(Qt::ToolTipRole).toString(), text);
        EXPECT_GT(view.sizeHintForIndex(cell).width(), cap);
        EXPECT_EQ(view.columnWidth(column(name)), cap);
    }
    // A short text's column is as wide as the text, not the cap.
    EXPECT_LT(view.columnWidth(column(QStringLiteral("区县"))), cap);
}

// Runs each test above once per program, with ProgramName supplying the suffix that tells the runs
// apart.
INSTANTIATE_TEST_SUITE_P(BothPrograms, OverviewTest, both_programs(), ProgramName());

}  // namespace
}  // namespace inspection::season_windows
