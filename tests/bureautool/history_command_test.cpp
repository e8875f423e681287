/*
 * Runs the tool's history command on temporary program directories and compares what it prints and
 * reports with rows written out by hand. A test first writes a summary, and give_verdicts then
 * stores verdicts in it through the program's own writer, which leaves the entries that the
 * command lists. The console's text and a workbook's sheet are both turned into lists of rows, so
 * one expected table serves the console, the CSV and the XLS. The records and commands of
 * judge_three_kindergartens, the rows of judged_rows and the row numbers in the filter cases
 * describe the same four entries and have to change together.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "bureautool/tool_run.h"
#include "common/bureau/verdict_history.h"
#include "common/bureau/verdict_writer.h"
#include "common/record/preschool_fields.h"
#include "common/record/program_layout.h"
#include "common/record/record_kind.h"
#include "support/program_dir_fixture.h"
#include "support/qt_printers.h"
#include "support/record_files.h"
#include "xls/workbook_probe.h"

namespace inspection {
namespace {

using test_support::directory_state;
using test_support::exit_nothing;
using test_support::exit_ok;
using test_support::exit_usage;
using test_support::file_bytes;
using test_support::run_tool;
using test_support::TemporaryProgramDir;
using test_support::ToolRun;
using test_support::write_bytes;
using test_support::write_records;

// Compared whole with the first line of the console, the CSV and the workbook, so a column renamed
// or moved in the tool fails here. The cells of judged_rows stand in this order.
const QStringList kindergarten_columns = {"时间", "用户",   "程序",   "区县",    "名称",
                                          "编码", "原结果", "新结果", "年检日期"};
const QStringList class_columns = {"时间", "用户",   "程序",   "区县",
                                   "名称", "原结果", "新结果", "年检日期"};

// The computer's user while it lives, as the verdicts record it.
class UserName {
public:
    // The initializer reads the old USER before the body overwrites it; the destructor can only
    // put back what was read then.
    explicit UserName(const QByteArray& name) : before_(qgetenv("USER")) { qputenv("USER", name); }
    ~UserName() { qputenv("USER", before_); }
    // A copy would put the old name back a second time, perhaps over one set since.
    UserName(const UserName&) = delete;
    UserName& operator=(const UserName&) = delete;

private:
    QByteArray before_;
};

// The officer whom the entry of a verdict given as user names. Windows records the account the
// program runs as, which a test cannot change: there every entry names that one.
QString recorded_user([[maybe_unused]] const char* user) {
#ifdef _WIN32
    return bureau::computer_user_name();
#else
    return QString::fromUtf8(user);
#endif
}

// One verdict command as an officer gives it: who, when, which records, what and its date.
struct Verdicts {
    QByteArray user;
    // The moment of the command, shown under 时间. It is separate from date, which is shown under
    // 年检日期, and the two may fall on different days.
    QDateTime now;
    // Record numbers count from 1 in the order the summary was written: {1, 2} are its first two
    // records.
    std::vector<int> records;
    int item;  // 0 合格, 1 基本合格, 2 不合格
    QDate date;
};

// Gives the verdicts in order through the bulk verdict's one transaction, each of which leaves
// its entries in the directory's history.
void give_verdicts(const TemporaryProgramDir& program, const RecordKind& kind,
                   const std::vector<Verdicts>& commands) {
    const ProgramLayout layout(program.path(), kind.field_count);
    for (const Verdicts& command : commands) {
        // Has to live until store_verdicts returns, since the entry's user comes from the
        // environment; being local to the loop, it gives USER back before the next command sets
        // its own.
        const UserName user(command.user);
        // A new engine for each command reads the summary as the command before left it. That is
        // how 阳光园, judged 合格 by the first command, has 合格 as its 原结果 in the second.
        RecordEngine engine;
        ASSERT_EQ(layout.open(engine, layout.base_record_file()), OpenError::none);
        std::vector<bureau::VerdictTarget> targets;
        for (const int record : command.records) {
            // The callback reads fields of whichever record the engine stands on, so the move has
            // to come before verdict_target.
            engine.go_to_record(record);
            targets.push_back(bureau::verdict_target(
                kind, record, [&engine](int n) { return engine.read_field(n); }));
        }
        ASSERT_EQ(bureau::store_verdicts(engine, kind, layout, targets, command.item, command.date,
                                         command.now)
                      .result,
                  bureau::VerdictResult::stored);
    }
}

// Takes the same form as the 时间 column, so the text given here reappears unchanged in the expected
// rows. Text of another form would give an invalid time.
QDateTime at(const char* text) {
    return QDateTime::fromString(QString::fromUtf8(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The lines of the console's table: the header and every row, split at the tabs; the line after
// them, which counts, apart.
struct ConsoleTable {
    std::vector<QStringList> lines;
    QString count;
};

// Output that ends in a newline splits into one empty piece too many, which is dropped before the
// count is taken off the end. "header\nrow\ncount\n" gives four pieces: the empty one goes, count
// is set apart, and two lines remain. Empty output leaves no lines and a null count, which fails
// the caller's comparison instead of crashing here.
ConsoleTable console_table(const QString& out) {
    QStringList lines = out.split(QLatin1Char('\n'));
    EXPECT_TRUE(out.endsWith(QLatin1Char('\n'))) << out.toStdString();
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    ConsoleTable table;
    if (!lines.isEmpty()) table.count = lines.takeLast();
    // Empty cells are kept by the split, so the cells after them stay in their columns.
    for (const QString& line : lines) table.lines.push_back(line.split(QLatin1Char('\t')));
    return table;
}

// Every row of a workbook's only sheet, 年检记录, up to its last cell, each up to its last column
// that has one: a cell written past the table shows.
std::vector<QStringList> sheet_rows(const QString& path) {
    const std::optional<probe::Workbook> workbook = probe::describe(path);
    // No rows at all can't equal an expected table, which has at least its header, so an
    // unreadable workbook still fails the test.
    if (!workbook) return {};
    EXPECT_TRUE(workbook->problems.isEmpty()) << workbook->problems.join("; ").toStdString();
    EXPECT_EQ(workbook->sheets.size(), 1u);
    const probe::Sheet& sheet = workbook->sheets.front();
    EXPECT_EQ(sheet.name, QStringLiteral("年检记录"));
    // Rows and columns count from 1, and the largest of each over all cells sets one width for the
    // whole sheet. A stray cell in column 10 beside a nine-column table would give each row a
    // tenth entry, and the comparison would fail.
    int rows = 0;
    int columns = 0;
    for (const probe::Cell& cell : sheet.cells) {
        rows = std::max(rows, cell.row);
        columns = std::max(columns, cell.column);
    }
    std::vector<QStringList> read;
    for (int row = 1; row <= rows; ++row) {
        QStringList cells;
        for (int column = 1; column <= columns; ++column) cells.append(sheet.text(row, column));
        read.push_back(cells);
    }
    return read;
}

// GoogleTest builds this anew for each test, so no test sees another's verdicts. Reports go to
// out_, apart from the program directory, so writing one doesn't disturb a comparison of
// directory_state.
class HistoryCommandTest : public ::testing::Test {
protected:
    // The directory and the command's name come first and the test's own arguments after them;
    // without arguments it is also the common beginning of the command lines that expect_refusals
    // runs.
    QStringList history(const QStringList& arguments = {}) const {
        return QStringList{"--dir", program_.path(), "history"} + arguments;
    }
    QString history_file() const { return program_.file(QStringLiteral("年检记录.edb")); }

    // Three kindergartens judged in three commands by two officers: 阳光园 and 星星园 on
    // 20 June, 阳光园 again on 22 June with a verdict date of the day before, 月亮园 on 1 July.
    void judge_three_kindergartens() {
        // The order fixes the record numbers used below. The codes differ only in their last
        // digit, so a filter on 00002 finds 星星园 alone.
        ASSERT_TRUE(write_records(program_.local_record_file(), program_.password(),
                                  {test_support::kindergarten("甲区", "阳光园", "100000001"),
                                   test_support::kindergarten("乙区", "星星园", "100000002"),
                                   test_support::kindergarten("甲区", "月亮园", "100000003")}));
        give_verdicts(program_, kindergarten_kind(),
                      {{"王老师", at("2026-06-20 09:30:00"), {1, 2}, 0, QDate(2026, 6, 20)},
                       {"li", at("2026-06-22 14:05:09"), {1}, 2, QDate(2026, 6, 21)},
                       {"王老师", at("2026-07-01 08:00:00"), {3}, 1, QDate(2026, 7, 1)}});
    }

    TemporaryProgramDir program_;
    QTemporaryDir out_;
};

// The four entries, newest first; within one command in the order of its records.
std::vector<QStringList> judged_rows() {
    // The first command judged records 1 and 2, and its entries stand last record first: 星星园
    // before 阳光园. 原结果 is the result just before that command, so 阳光园 goes from 未年检 to 合格 and then
    // from 合格 to 不合格.
    return {
        {"2026-07-01 08:00:00", recorded_user("王老师"), "kgsummary", "甲区", "月亮园", "100000003",
         "未年检", "基本合格", "2026年7月1日"},
        {"2026-06-22 14:05:09", recorded_user("li"), "kgsummary", "甲区", "阳光园", "100000001",
         "合格", "不合格", "2026年6月21日"},
        {"2026-06-20 09:30:00", recorded_user("王老师"), "kgsummary", "乙区", "星星园", "100000002",
         "未年检", "合格", "2026年6月20日"},
        {"2026-06-20 09:30:00", recorded_user("王老师"), "kgsummary", "甲区", "阳光园", "100000001",
         "未年检", "合格", "2026年6月20日"},
    };
}

TEST_F(HistoryCommandTest, ListsEveryEntryNewestFirstOnTheConsoleAndInBothReports) {
    judge_three_kindergartens();
    // Taken after the verdicts, which themselves change the directory, and before the first
    // listing, so that any difference at the end comes from the listings.
    const std::map<QString, QByteArray> before = directory_state(program_);
    const QString csv = out_.filePath("年检记录.csv");
    const QString xls = out_.filePath("年检记录.xls");

    const ToolRun console = run_tool(history());
    const ToolRun csv_run = run_tool(history({"--report", csv}));
    // The value joined by an equals sign, where the run before gives it as an argument of its own:
    // both forms have to work.
    const ToolRun xls_run = run_tool(history({"--report=" + xls}));

    std::vector<QStringList> expected = {kindergarten_columns};
    const std::vector<QStringList> judged = judged_rows();
    expected.insert(expected.end(), judged.begin(), judged.end());
    ASSERT_EQ(console.exit_code, exit_ok) << console.err.toStdString();
    const ConsoleTable shown = console_table(console.out);
    EXPECT_EQ(shown.lines, expected);
    EXPECT_EQ(shown.count, QStringLiteral("共 4 条年检记录。"));
    for (const auto& [run, path] : {std::pair{csv_run, csv}, std::pair{xls_run, xls}}) {
        EXPECT_EQ(run.exit_code, exit_ok) << run.err.toStdString();
        // With a report the rows go to the file, and the console gets just the count and the path.
        EXPECT_EQ(run.out, QStringLiteral("共 4 条年检记录。\n报告：%1\n").arg(path));
    }
    EXPECT_EQ(test_support::csv_report_lines(csv), expected);
    EXPECT_EQ(sheet_rows(xls), expected);
    // Listing reads: neither the summary nor the history is touched.
    EXPECT_EQ(directory_state(program_), before);
}

// A class is known by its name: no 编码 column, and the program that judged it is pssummary.
TEST_F(HistoryCommandTest, ClassesAreListedByNameWithoutACodeColumn) {
    // A directory of its own, because program_ is laid out for kindergartens and the number of
    // fields decides the layout.
    TemporaryProgramDir classes(preschool_field_count);
    ASSERT_TRUE(write_records(classes.local_record_file(), classes.password(),
                              {test_support::preschool_class("丙开发区", "一班"),
                               test_support::preschool_class("丁特区", "二班")},
                              preschool_field_count));
    // Three entries in all: 二班 is judged by both commands and 一班 by the second only. The name
    // filter therefore leaves 2 of 3, and the later entry of 二班 starts from the 不合格 that the
    // earlier one gave.
    give_verdicts(classes, preschool_kind(),
                  {{"zhang", at("2026-05-04 16:20:00"), {2}, 2, QDate(2026, 5, 4)},
                   {"zhang", at("2026-05-06 10:00:00"), {2, 1}, 1, QDate(2026, 5, 6)}});
    const QString csv = out_.filePath("学前班.csv");

    const ToolRun run =
        run_tool({"--dir", classes.path(), "history", "--name", "二班", "--report", csv});

    ASSERT_EQ(run.exit_code, exit_ok) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("符合条件的 2 条，共 3 条年检记录。\n报告：%1\n").arg(csv));
    EXPECT_EQ(test_support::csv_report_lines(csv),
              (std::vector<QStringList>{class_columns,
                                        {"2026-05-06 10:00:00", recorded_user("zhang"), "pssummary",
                                         "丁特区", "二班", "不合格", "基本合格", "2026年5月6日"},
                                        {"2026-05-04 16:20:00", recorded_user("zhang"), "pssummary",
                                         "丁特区", "二班", "未年检", "不合格", "2026年5月4日"}}));
}

// Each filter alone and combined, on the console: the rows of judged_rows it leaves, in order.
TEST_F(HistoryCommandTest, FiltersLeaveTheEntriesOfADistrictARecordAndARangeOfDays) {
    judge_three_kindergartens();
    struct Case {
        const char* what;
        QStringList arguments;
        // Indexes into judged_rows, newest first. An empty list expects the header alone and a
        // count of 0 of 4, still with exit_ok.
        std::vector<int> rows;  // of judged_rows
    };
    // Row 1 was recorded on 22 June with a verdict date of 21 June, so "--to 2026-06-21" leaves it
    // out and keeps rows 2 and 3; a filter on the verdict's date would have let it in. The --name
    // text is also looked for in the code, as 00002 shows.
    const Case cases[] = {
        {"a district", {"--district", "甲区"}, {0, 1, 3}},
        {"part of a name", {"--name", "阳光"}, {1, 3}},
        {"part of a code", {"--name=00002"}, {2}},
        {"from a day on, that day included", {"--from", "2026-06-22"}, {0, 1}},
        {"up to a day, that day included", {"--to", "2026-06-20"}, {2, 3}},
        {"by the day recorded, not the verdict's date", {"--to", "2026-06-21"}, {2, 3}},
        {"one day", {"--from", "2026-06-22", "--to", "2026-06-22"}, {1}},
        {"a district and a range",
         {"--district", "甲区", "--from=2026-06-21", "--to", "2026-06-30"},
         {1}},
        {"a name in another district", {"--name", "星星", "--district", "甲区"}, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);

        const ToolRun run = run_tool(history(test.arguments));

        ASSERT_EQ(run.exit_code, exit_ok) << run.err.toStdString();
        std::vector<QStringList> expected = {kindergarten_columns};
        for (const int row : test.rows) expected.push_back(judged_rows()[std::size_t(row)]);
        const ConsoleTable shown = console_table(run.out);
        EXPECT_EQ(shown.lines, expected);
        EXPECT_EQ(shown.count,
                  QStringLiteral("符合条件的 %1 条，共 4 条年检记录。").arg(test.rows.size()));
    }
}

// Before the first verdict there is no history file: the header, the line that says so, and a
// report of the header alone; the listing makes no history.
TEST_F(HistoryCommandTest, WithoutAVerdictYetListsTheHeaderAndSaysSo) {
    // The summary has to exist even though nothing is judged: without it the command refuses
    // instead of listing an empty history.
    ASSERT_TRUE(write_records(program_.local_record_file(), program_.password(),
                              {test_support::kindergarten("甲区", "阳光园", "100000001")}));
    const std::map<QString, QByteArray> before = directory_state(program_);
    const QString csv = out_.filePath("空.csv");
    const QString xls = out_.filePath("空.xls");

    const ToolRun console = run_tool(history());
    // A filter makes no difference here: the line is the same as without one, not a count of 0
    // matches.
    const ToolRun filtered = run_tool(history({"--district", "甲区"}));
    const ToolRun csv_run = run_tool(history({"--report", csv}));
    const ToolRun xls_run = run_tool(history({"--report", xls}));

    const QString no_history =
        kindergarten_columns.join('\t') + QStringLiteral("\n尚无年检记录。\n");
    for (const ToolRun& run : {console, filtered}) {
        EXPECT_EQ(run.exit_code, exit_ok) << run.err.toStdString();
        EXPECT_EQ(run.out, no_history);
    }
    for (const auto& [run, path] : {std::pair{csv_run, csv}, std::pair{xls_run, xls}}) {
        EXPECT_EQ(run.exit_code, exit_ok) << run.err.toStdString();
        EXPECT_EQ(run.out, QStringLiteral("尚无年检记录。\n报告：%1\n").arg(path));
    }
    EXPECT_EQ(test_support::csv_report_lines(csv), std::vector<QStringList>{kindergarten_columns});
    EXPECT_EQ(sheet_rows(xls), std::vector<QStringList>{kindergarten_columns});
    // A history file created by any of the four runs would show up here as a new entry.
    EXPECT_EQ(directory_state(program_), before);
}

// Each refusal: its exit code and message, nothing written.
TEST_F(HistoryCommandTest, AnUnreadableHistoryOrAWrongCommandLineWritesNothing) {
    judge_three_kindergartens();
    // Read while the history is still whole, so the damaged case cuts its 1500 bytes from good
    // content whatever the file holds by then.
    const QByteArray sound_history = file_bytes(history_file());
    const QString report = out_.filePath("r.csv");
    // Puts a readable record file in the history's place. The callers change one thing each,
    // either the password or the number of fields, so each refusal has a single cause.
    const auto replace_history = [&](const QString& password, int field_count) {
        QFile::remove(history_file());
        ASSERT_TRUE(test_support::make_record_file(
            history_file(), password, {test_support::kindergarten("甲区", "阳光园", "1")},
            field_count));
    };
    // Each case gives a name, a step that prepares the files, the arguments, the exit code and a
    // part of the message. Mistakes in the command line itself end with exit_usage; files that
    // can't be read or written end with exit_nothing. 2026-02-30 has the right form but is no day
    // of the calendar, while 2026年6月1日 is a real day in the wrong form.
    const test_support::RefusalCase cases[] = {
        {"a report of another ending",
         [] {},
         {"--report", out_.filePath("r.pdf")},
         exit_usage,
         ".csv 或 .xls"},
        {"a report in a missing folder",
         [] {},
         {"--report", out_.filePath("无/r.csv")},
         exit_nothing,
         "报告文件无法写入"},
        {"a day that is no date", [] {}, {"--from", "2026-02-30"}, exit_usage, "--from 后须是"},
        {"a day written otherwise", [] {}, {"--to", "2026年6月1日"}, exit_usage, "--to 后须是"},
        {"a range that ends before it begins",
         [] {},
         {"--from", "2026-06-02", "--to", "2026-06-01"},
         exit_usage,
         "--from 晚于 --to"},
        {"a filter without its value",
         [] {},
         {"--district"},
         exit_usage,
         "--district 后面要跟区县"},
        {"an argument too many", [] {}, {"2026"}, exit_usage, "history 不要别的参数"},
        {"a damaged history",
         [&] { write_bytes(history_file(), sound_history.left(1500)); },
         {"--report", report},
         exit_nothing,
         "年检记录无法读取"},
        {"a history of another password",
         [&] {
             replace_history(QStringLiteral("另一个密码"), bureau::verdict_history_field_count);
         },
         {"--report", report},
         exit_nothing,
         "年检记录无法读取"},
        {"a history of another layout",
         [&] { replace_history(program_.password(), kindergarten_field_count); },
         {},
         exit_nothing,
         "年检记录无法读取"},
        {"a missing summary",
         [&] { QFile::remove(program_.local_record_file()); },
         {"--report", report},
         exit_nothing,
         "汇总数据文件无法打开"},
    };
    test_support::expect_refusals(cases, history(), program_, report);
}

// Needs no fixture, as --help is asked without a program directory. The pieces are matched
// literally, so rewording the help means changing them here as well.
TEST(BureauToolHelp, NamesHistoryWithItsFiltersAndExitCodes) {
    const ToolRun run = run_tool({"--help"});
    EXPECT_EQ(run.exit_code, exit_ok);
    for (const char* text : {"history [--district 区县] [--name 文字] [--from 日期] [--to 日期]",
                             "时间,用户,程序,区县,名称,编码,原结果,新结果", "history 的退出码：",
                             "年检记录.edb 密码不对"}) {
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(text))) << text;
    }
}

}  // namespace
}  // namespace inspection
