/*
 * Runs the tool's check command on record files written for the purpose and compares its exit
 * code, console text and CSV or XLS report with hand-written expectations. The tests follow one
 * path: write a summary into a temporary program directory, run check on it, then read the report
 * back. CheckAgainstTest builds on the plain fixture by first laying down a season and last year's
 * archive, so that its tests can also exercise --against. Expected rows depend on the helper
 * records' default figures, such as 90 children and 40 girls in a sound kindergarten, so a change
 * to those defaults shifts percentages and counts here. Refusals are tables of cases, each with a
 * setup step, arguments, an exit code and a piece of the message.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "bureautool/tool_run.h"
#include "common/record/kindergarten_fields.h"
#include "common/record/preschool_fields.h"
#include "common/record/record_kind.h"
#include "support/program_dir_fixture.h"
#include "support/qt_printers.h"
#include "support/record_files.h"
#include "support/sound_records.h"
#include "xls/workbook_probe.h"

namespace inspection {
namespace {

using test_support::directory_state;
using test_support::exit_nothing;
using test_support::exit_ok;
using test_support::exit_usage;
using test_support::field;
using test_support::file_bytes;
using test_support::Record;
using test_support::run_tool;
using test_support::sound_kindergarten;
using test_support::TemporaryProgramDir;
using test_support::ToolRun;
using test_support::write_bytes;
using test_support::write_records;

// The exit code of a check that ran and found problems, as against exit_ok for one that found
// none. The help test at the end spells the same 4 in its expected text, so the two must change
// together.
constexpr int exit_found = 4;
// The header row that begins each expected report. The order of the columns is part of what is
// tested, since the expected rows are compared cell by cell.
const QStringList check_columns = {"序号", "区县", "名称", "编码", "字段", "问题"};

// GoogleTest builds a new fixture object for each test, so no record file or report carries over
// from one test to another.
class CheckCommandTest : public ::testing::Test {
protected:
    // Puts --dir before the command and the test's own arguments after it. The directory is that
    // of program_, so a test with a program directory of its own has to spell out the whole list.
    QStringList check(const QStringList& arguments = {}) const {
        return QStringList{"--dir", program_.path(), "check"} + arguments;
    }

    // Constructed without a field count, this one serves the kindergarten tests; the preschool
    // tests make a local one with preschool_field_count.
    TemporaryProgramDir program_;
    // Reports go to a folder apart from the program directory, so that a before and after
    // comparison of directory_state(program_) isn't upset by the report itself.
    QTemporaryDir out_;
};

// Takes the record by value and edits that copy, so a caller's record keeps its figures. The map
// goes from field number to new text; fields not named in it stay as they were.
Record changed(Record record, const std::map<int, QString>& fields) {
    for (const auto& [number, text] : fields) field(record, number) = text;
    return record;
}

// A sound record between broken ones: one part above its whole in a name with separators and
// quotes, a code too short with a district outside the list, two staff figures that break
// three rules.
TEST_F(CheckCommandTest, ReportsEveryBrokenRuleOfEveryRecordAndWritesNoRecordFile) {
    using namespace kindergarten;
    // The comma, the quotes and the line break each need quoting in CSV. The name must come back
    // from the report unaltered, as one cell.
    const QString quoted = QStringLiteral("星星,\"二\"园\n分部");
    // With 90 children, 91 girls is one too many. In the last record a staff of 9 falls below the
    // publicly paid staff, other staff of 0 falls below the security staff, and the two changes
    // together upset the staff sum: three findings from two edits.
    ASSERT_TRUE(write_records(
        program_.local_record_file(), program_.password(),
        {changed(sound_kindergarten(quoted, "100000002"), {{girls, "91"}}), sound_kindergarten(),
         changed(sound_kindergarten("月亮园", "70001"), {{district, "外区"}}),
         changed(sound_kindergarten("太阳园", "100000004"), {{staff, "9"}, {other_staff, "0"}})}));
    // Taken after the summary is written and before either run, so that a difference later on can
    // only come from the runs.
    const std::map<QString, QByteArray> before = directory_state(program_);
    const QString csv = out_.filePath("检查.csv");
    const QString xls = out_.filePath("检查.xls");

    // The two runs also cover both spellings of the option, the value as a separate argument and
    // the value after an equals sign. The ending of the path chooses the format.
    const ToolRun csv_run = run_tool(check({"--report", csv}));
    const ToolRun xls_run = run_tool(check({"--report=" + xls}));

    EXPECT_EQ(csv_run.exit_code, exit_found) << csv_run.err.toStdString();
    EXPECT_EQ(xls_run.exit_code, exit_found) << xls_run.err.toStdString();
    // Rows go by record, and 序号 is the record's place in the summary, not a count of findings: the
    // sound second record has no row, so the numbers go from 1 to 3. Within a record the order is
    // that of the rules and not of the field numbers, which is why m3 stands before m1 and m33
    // comes after m42.
    const std::vector<QStringList> expected = {
        check_columns,
        {"1", "甲区", quoted, "100000002", "m28 全园女生数",
         "数据输入有误，女生总数超出范围，请仔细检查！"},
        {"3", "外区", "月亮园", "70001", "m3 幼儿园编码",
         "编码不是 9 个字符（按 GBK 计字节，汉字计 2 个）"},
        {"3", "外区", "月亮园", "70001", "m1 所属县市区", "区县不是表单区县列表中的一个"},
        {"4", "甲区", "太阳园", "100000004", "m34 财政供给人数",
         "数据输入有误，财政供给总数超出范围，请仔细检查！"},
        {"4", "甲区", "太阳园", "100000004", "m42 安保人员人数",
         "数据输入有误，其他人员总数超出范围，请仔细检查！"},
        {"4", "甲区", "太阳园", "100000004", "m33 教职工总数",
         "教职工总数不等于专任教师、保育员、园长和其他人员之和"},
    };
    EXPECT_EQ(test_support::csv_report_lines(csv), expected);
    const std::optional<probe::Workbook> workbook = probe::describe(xls);
    ASSERT_TRUE(workbook);
    EXPECT_TRUE(workbook->problems.isEmpty()) << workbook->problems.join("; ").toStdString();
    // Fatal on purpose: front() on an empty list of sheets would be undefined behaviour.
    ASSERT_EQ(workbook->sheets.size(), 1u);
    const probe::Sheet& sheet = workbook->sheets.front();
    // 序号 is a number that a spreadsheet computes with; 编码, though digits, stays a text.
    for (size_t row = 0; row < expected.size(); ++row) {
        for (int column = 1; column <= expected[row].size(); ++column) {
            // Cells of the sheet count from 1 and the expected rows from 0, so the header, row 0
            // here, is row 1 of the sheet.
            const int at = static_cast<int>(row) + 1;
            const QString& text = expected[row][column - 1];
            // The header's first cell is the word 序号, a text, so the numeric comparison starts
            // only with the row below it.
            if (row > 0 && column == 1) {
                EXPECT_EQ(sheet.number(at, column), text.toDouble()) << "row " << at;
            } else {
                EXPECT_EQ(sheet.text(at, column), text) << "row " << at << ", column " << column;
            }
        }
    }
    // The header and six findings fill rows 1 to 7; row 8 must be blank, which shows that no
    // finding was written beyond the expected ones.
    EXPECT_EQ(sheet.text(static_cast<int>(expected.size()) + 1, 1), QString());
    // Nothing in the directory changed: no record file written, no journal left.
    EXPECT_EQ(directory_state(program_), before);
}

// An empty record breaks seven rules: the three area minimums, the care fee's, the name, the code
// and the district. 9,400 of them fill more rows than an .xls sheet holds.
TEST_F(CheckCommandTest, AnXlsReportLongerThanASheetGoesOnOverTheNextUnderTheSameHeader) {
    // 9,400 records with seven findings each give 65,800 rows, 265 more than one sheet takes under
    // its header. A change to the number of rules an empty record breaks changes this sum and the
    // divisions by 7 below.
    constexpr int records = 9400;
    constexpr int rows_per_sheet = 65535;  // under the header
    ASSERT_TRUE(write_records(program_.local_record_file(), program_.password(),
                              std::vector<Record>(records, Record(kindergarten_field_count))));
    const QString xls = out_.filePath("检查.xls");

    const ToolRun run = run_tool(check({"--report", xls}));

    EXPECT_EQ(run.exit_code, exit_found) << run.err.toStdString();
    const std::optional<probe::Workbook> workbook = probe::describe(xls);
    ASSERT_TRUE(workbook);
    EXPECT_TRUE(workbook->problems.isEmpty()) << workbook->problems.join("; ").toStdString();
    // The sheets are taken by index next, so a wrong count has to stop the test here.
    ASSERT_EQ(workbook->sheets.size(), 2u);
    const probe::Sheet& first = workbook->sheets[0];
    const probe::Sheet& second = workbook->sheets[1];
    EXPECT_EQ(first.name, QStringLiteral("检查报告"));
    EXPECT_EQ(second.name, QStringLiteral("检查报告2"));
    for (const probe::Sheet* sheet : {&first, &second}) {
        for (int column = 1; column <= check_columns.size(); ++column) {
            EXPECT_EQ(sheet->text(1, column), check_columns[column - 1]);
        }
    }
    // Finding n (from 0) is of record n / 7 + 1.
    EXPECT_EQ(first.number(2, 1), 1);
    // Finding n sits in row n + 2 of the first sheet, so its last row, 65,536, holds finding
    // 65,534, and 65,534 / 7 + 1 is record 9,363.
    EXPECT_EQ(first.number(rows_per_sheet + 1, 1), (rows_per_sheet - 1) / 7 + 1);
    // Finding 65,535 opens the second sheet, and 65,535 / 7 + 1 is 9,363 again: the break falls
    // inside one record's findings, without loss or repetition.
    EXPECT_EQ(second.number(2, 1), rows_per_sheet / 7 + 1);
    // 65,800 less 65,535 leaves 265 findings, in rows 2 to 266 of the second sheet. Row 267 must
    // have no cell at all.
    const int rest = records * 7 - rows_per_sheet;
    EXPECT_EQ(second.number(rest + 1, 1), records);
    EXPECT_EQ(second.cell(rest + 2, 1), nullptr);
}

// The first problem found is of a rule that comes later in the tables (a part above its whole,
// before a figure out of range); districts of two, four and three wide characters.
TEST_F(CheckCommandTest, TheConsoleCountsTheProblemsPerRuleAndTheRecordsWithProblemsPerDistrict) {
    using namespace kindergarten;
    // 一园 and 二园 each have too many girls, 二园 also a fare out of range, and 五园 has no district:
    // four findings in three of six records. 乙区 and 丙开发区 have only sound records and are still
    // expected in the list, with 0.
    ASSERT_TRUE(write_records(
        program_.local_record_file(), program_.password(),
        {changed(sound_kindergarten("一园", "100000001"), {{girls, "91"}}),
         changed(sound_kindergarten("二园", "100000002"), {{girls, "95"}, {bus_fare, "6000"}}),
         sound_kindergarten("三园", "100000003"),
         changed(sound_kindergarten("四园", "200000001"), {{district, "乙区"}}),
         changed(sound_kindergarten("五园", "900000001"), {{district, ""}}),
         changed(sound_kindergarten("六园", "300000001"), {{district, "丙开发区"}})}));

    const ToolRun run = run_tool(check());

    EXPECT_EQ(run.exit_code, exit_found) << run.err.toStdString();
    // The rules in the order of the rule tables, each column starting at one place on a
    // terminal, where a Chinese character takes two.
    EXPECT_EQ(run.out,
              QStringLiteral(
                  "检查了 6 条记录：3 条有问题，共 4 处。\n"
                  "\n各项问题（处）：\n"
                  "       1  m46 自购校车乘车费  数据输入有误，乘车费超出范围，请仔细检查！\n"
                  "       2  m28 全园女生数      数据输入有误，女生总数超出范围，请仔细检查！\n"
                  "       1  m1 所属县市区       区县不是表单区县列表中的一个\n"
                  "\n各区县（有问题的记录／记录）：\n"
                  "  甲区      2／3\n"
                  "  乙区      0／1\n"
                  "  丙开发区  0／1\n"
                  "  （空）    1／1\n"));
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
}

// Finding nothing is a success, and a requested report is still written, with the header alone.
// That holds both for a summary without records and for one whose records are all sound.
TEST_F(CheckCommandTest, SoundRecordsAndAnEmptySummaryFindNothing) {
    const QString csv = out_.filePath("检查.csv");
    const ToolRun empty = run_tool(check({"--report", csv}));
    EXPECT_EQ(empty.exit_code, exit_ok) << empty.err.toStdString();
    EXPECT_TRUE(empty.out.contains(QStringLiteral("汇总数据文件中没有记录")))
        << empty.out.toStdString();
    EXPECT_EQ(test_support::csv_report_lines(csv), std::vector<QStringList>{check_columns});

    // The second code has only six characters but is nine bytes long in GBK, three Chinese
    // characters of two bytes and three digits, so it meets the length rule.
    ASSERT_TRUE(write_records(
        program_.local_record_file(), program_.password(),
        {sound_kindergarten("一园", "100000001"), sound_kindergarten("二园", "幼儿园123")}));
    // The report of the first run is still at this path; an existing file is no ground for
    // refusal.
    const ToolRun sound = run_tool(check({"--report", csv}));
    EXPECT_EQ(sound.exit_code, exit_ok) << sound.err.toStdString();
    EXPECT_TRUE(sound.out.contains(QStringLiteral("检查了 2 条记录：0 条有问题，共 0 处。")))
        << sound.out.toStdString();
    EXPECT_EQ(test_support::csv_report_lines(csv), std::vector<QStringList>{check_columns});
}

// Preschool classes live in a record file with another field count, so the test uses its own
// program directory and passes the whole argument list instead of calling check().
TEST_F(CheckCommandTest, PreschoolClassesAreCheckedByTheirOwnRulesWithoutACode) {
    TemporaryProgramDir program(preschool_field_count);
    Record broken = test_support::sound_preschool_class("二班");
    // Three certified carers are more than the sound class has carers in all, which is the one
    // finding expected.
    field(broken, preschool::certified_carers) = "3";
    field(broken, preschool::care_fee) = "0";  // no rule for a class's fee
    ASSERT_TRUE(write_records(program.local_record_file(), program.password(),
                              {test_support::sound_preschool_class(), broken},
                              preschool_field_count));
    const QString csv = out_.filePath("检查.csv");

    const ToolRun run = run_tool({"--dir", program.path(), "check", "--report", csv});

    EXPECT_EQ(run.exit_code, exit_found) << run.err.toStdString();
    // The 编码 column remains in the report of classes and is left empty, so both kinds share one
    // header.
    EXPECT_EQ(test_support::csv_report_lines(csv),
              (std::vector<QStringList>{check_columns,
                                        {"2", "乙区", "二班", "", "m16 具有保育员资格证数",
                                         "具有保育员资格证数超过保育员数"}}));
}

// Mistakes in the arguments end with exit_usage, while files that can't be read or written end
// with exit_nothing. Each case also names a piece of the message, so that a refusal for another
// reason doesn't pass for the expected one.
TEST_F(CheckCommandTest, ARefusedCheckWritesNothing) {
    const QString report = out_.filePath("r.csv");
    ASSERT_TRUE(
        write_records(program_.local_record_file(), program_.password(), {sound_kindergarten()}));
    // Kept before any case runs, because a case above the damaged one replaces the file. The
    // damaged case can then cut the bytes of a sound summary whatever lies on disk by that time.
    const QByteArray sound_summary = file_bytes(program_.local_record_file());
    // Each entry holds a name, a setup step, the arguments, the exit code and part of the message.
    // The setup steps capture by reference and run later, so the locals they use must live until
    // expect_refusals returns.
    const test_support::RefusalCase cases[] = {
        {"a report in a missing folder",
         [] {},
         {"--report", out_.filePath("无/r.csv")},
         exit_nothing,
         "报告文件无法写入"},
        {"a report path that is a folder",
         [] {},
         {"--report", out_.path() + "/.csv"},
         exit_nothing,
         "报告文件无法写入"},
        {"another report ending",
         [] {},
         {"--report", out_.filePath("r.pdf")},
         exit_usage,
         ".csv 或 .xls"},
        {"an argument too many", [] {}, {"2021"}, exit_usage, "check 不要别的参数"},
        {"an unknown option", [] {}, {"--dry-run"}, exit_usage, "未知的选项"},
        {"a summary of the wrong password",
         [&] {
             QFile::remove(program_.local_record_file());
             test_support::make_record_file(program_.local_record_file(), "另一个密码",
                                            {sound_kindergarten()});
         },
         {"--report", report},
         exit_nothing,
         "汇总数据文件无法打开"},
        {"a damaged summary",
         [&] { write_bytes(program_.local_record_file(), sound_summary.left(1000)); },
         {"--report", report},
         exit_nothing,
         "汇总数据文件无法打开"},
        {"a summary of neither kind",
         [&] {
             // A file of 30 fields can be opened with the right password but has the field count
             // of neither kind, so this case gets past the password and fails on the kind.
             QFile::remove(program_.local_record_file());
             create_record_file(program_.local_record_file(), program_.password(), 30);
         },
         {"--report", report},
         exit_nothing,
         "汇总数据文件无法打开"},
        {"a missing summary",
         [&] { QFile::remove(program_.local_record_file()); },
         {"--report", report},
         exit_nothing,
         "汇总数据文件无法打开"},
    };
    // A folder named .csv has an accepted ending, so the path passes the check of the ending and
    // fails only when the report is to be written. The folder must exist before the cases run.
    ASSERT_TRUE(QDir().mkpath(out_.path() + "/.csv"));
    test_support::expect_refusals(cases, check(), program_, report);
}

// A season against last year's archive: 一园 left its migrant children empty, 二园 typed its
// care fee in 元 (500 where it was 5), names a district outside the form's list this year and has
// more girls than children, more than twice last year's,
// 三园 changed within every bound, 四园 is new, 五园 of 乙区 is as it was, and 六园 of 乙区, gone,
// takes 乙区's children down from 290 to 90. The other totals of the districts stay within
// their bounds.
class CheckAgainstTest : public CheckCommandTest {
protected:
    // Writes this year's summary and the 2025 archive before each test of this fixture. A fatal
    // failure in here makes GoogleTest skip the test body, so no test runs on half a season.
    void SetUp() override {
        using namespace kindergarten;
        ASSERT_TRUE(write_records(
            program_.local_record_file(), program_.password(),
            {changed(sound_kindergarten("一园", "100000001"), {{migrant_children, ""}}),
             changed(sound_kindergarten("二园", "100000002"), {{district, "外区"}, {girls, "91"}}),
             sound_kindergarten("三园", "100000003"), sound_kindergarten("四园", "100000004"),
             changed(sound_kindergarten("五园", "100000005"), {{district, "乙区"}})}));
        // Only four fields are filled, so the vanished kindergarten adds to last year's totals of
        // 乙区 nothing but its 200 children. The other totals of that district come from 五园 alone
        // and are the same in both years.
        Record gone(kindergarten_field_count);
        for (const auto& [number, text] : std::map<int, QString>{
                 {district, "乙区"}, {name, "六园"}, {code, "100000006"}, {children, "200"}}) {
            field(gone, number) = text;
        }
        // 甲区 had 90 + 90 + 70 = 250 children in the archive and has 270 now, with 四园 come in and
        // 二园 gone to another district, so its total stays within bounds. 三园 itself goes from 70 to
        // 90 children and from a fee of 400 to 500, neither of which is to be reported.
        ASSERT_TRUE(make_archive(
            2025, {sound_kindergarten("一园", "100000001"),
                   changed(sound_kindergarten("二园", "100000002"), {{care_fee, "5"}}),
                   changed(sound_kindergarten("三园", "100000003"),
                           {{children, "70"}, {staff, "16"}, {principals, "1"}, {care_fee, "400"}}),
                   changed(sound_kindergarten("五园", "100000005"), {{district, "乙区"}}), gone}));
    }
    bool make_archive(int year, const std::vector<Record>& records) const {
        return test_support::make_record_file(archive_path(year), program_.password(), records);
    }
    // The year is part of the file name, and --against finds an archive by it, so a test adds a
    // year by writing another file in this folder.
    QString archive_path(int year) const {
        return program_.file(QStringLiteral("历年数据/%1年汇总数据库.edb").arg(year));
    }
    // Takes the text of the 字段 column from the kindergarten's field table, so these rows follow a
    // field that is renamed there.
    QString label(int number) const { return field_label(kindergarten_kind(), number); }
};

TEST_F(CheckAgainstTest, ListsTheJumpedFiguresAfterTheRecordsRulesAndTheDistrictsLast) {
    using namespace kindergarten;
    const QString csv = out_.filePath("检查.csv");
    const std::map<QString, QByteArray> before = directory_state(program_);

    const ToolRun run = run_tool(check({"--against", "2025", "--report", csv}));

    EXPECT_EQ(run.exit_code, exit_found) << run.err.toStdString();
    // Within a record the broken rules come first and the jumps against last year after them, so
    // 二园's girls appear twice, once for each. The jump is rounded: 51 more on 40 is 127.5%, shown
    // as 128%. A district's total belongs to no record, so its number and code are empty and it
    // stands last; 290 down to 90 is 69% less.
    const std::vector<QStringList> expected = {
        check_columns,
        {"1", "甲区", "一园", "100000001", label(migrant_children),
         "进城务工子女数：去年 10，今年未填"},
        {"2", "外区", "二园", "100000002", label(girls),
         "数据输入有误，女生总数超出范围，请仔细检查！"},
        {"2", "外区", "二园", "100000002", label(district), "区县不是表单区县列表中的一个"},
        {"2", "外区", "二园", "100000002", label(girls), "全园女生数：去年 40，今年 91，增加 128%"},
        {"2", "外区", "二园", "100000002", label(care_fee), "保育费：去年 5，今年 500，增加 9900%"},
        {"4", "甲区", "四园", "100000004", label(code), "去年无此园"},
        {"", "乙区", "（区县合计）", "", label(children), "幼儿总数：去年 290，今年 90，减少 69%"},
    };
    EXPECT_EQ(test_support::csv_report_lines(csv), expected);
    // Of the seven rows, six count as problems: two broken rules and four jumps, one of them the
    // district's total. The new 四园 is listed without being counted, and the records with problems
    // are 一园 and 二园 only.
    EXPECT_TRUE(run.out.startsWith(QStringLiteral(
        "检查了 5 条记录：2 条有问题，共 6 处。\n"
        "与2025年的存档比较：增加 4 处（其中区县合计 1 处）；另列出 1 条去年无此园的记录，不算"
        "问题。\n")))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("比较的存档：%1\n").arg(archive_path(2025))))
        << run.out.toStdString();
    // All jumps share one line in the list of rules, whatever field they concern.
    EXPECT_TRUE(run.out.contains(QStringLiteral("\n       4  与上年比较\n")))
        << run.out.toStdString();
    EXPECT_EQ(directory_state(program_), before) << "nothing written beside the report";

    // Without --against the same season finds the broken rules only.
    const ToolRun rules_only = run_tool(check({"--report", csv}));
    EXPECT_EQ(rules_only.exit_code, exit_found);
    EXPECT_EQ(test_support::csv_report_lines(csv),
              (std::vector<QStringList>{check_columns, expected[2], expected[3]}));
    EXPECT_FALSE(rules_only.out.contains(QStringLiteral("与上年比较")));
}

// latest takes the highest year of 历年数据; a season whose one difference from that year is a new
// kindergarten, in a district that had none, finds no problem.
TEST_F(CheckAgainstTest, LatestTakesTheNewestArchiveAndANewKindergartenAloneIsNoProblem) {
    using namespace kindergarten;
    // Replaces the season from SetUp but leaves the 2025 archive in place. Measured against 2025,
    // 乙区 would fall from 290 children to 90 and give a problem, so the exit code below also shows
    // that 2026 was chosen.
    ASSERT_TRUE(
        write_records(program_.local_record_file(), program_.password(),
                      {sound_kindergarten("一园", "100000001"),
                       changed(sound_kindergarten("四园", "100000004"), {{district, "乙区"}})}));
    ASSERT_TRUE(make_archive(2026, {sound_kindergarten("一园", "100000001")}));
    const QString csv = out_.filePath("检查.csv");

    const ToolRun run = run_tool(check({"--against=latest", "--report", csv}));

    EXPECT_EQ(run.exit_code, exit_ok) << run.err.toStdString();
    // The report has a row although the exit code is exit_ok: a new kindergarten is information.
    // 乙区 has no total in 2026, so its 90 children aren't reported as a jump either.
    EXPECT_EQ(test_support::csv_report_lines(csv),
              (std::vector<QStringList>{
                  check_columns, {"2", "乙区", "四园", "100000004", label(code), "去年无此园"}}));
    EXPECT_TRUE(run.out.startsWith(
        QStringLiteral(
            "检查了 2 条记录：0 条有问题，共 0 处。\n"
            "与2026年的存档比较：没有异常的变化；另列出 1 条去年无此园的记录，不算问题。\n"
            "比较的存档：%1\n")
            .arg(archive_path(2026))))
        << run.out.toStdString();
}

// A year that isn't four digits, or no year at all, is a usage error; a well-formed year whose
// archive is absent, damaged or of the other kind ends with exit_nothing.
TEST_F(CheckAgainstTest, AnArchiveThatCannotBeComparedWritesNothing) {
    const QString report = out_.filePath("r.csv");
    const test_support::RefusalCase cases[] = {
        {"a year without archive",
         [] {},
         {"--against", "2019", "--report", report},
         exit_nothing,
         "历年数据中没有2019年的存档"},
        {"a year of two digits", [] {}, {"--against", "25"}, exit_usage, "四位数字的年份或 latest"},
        {"no year", [] {}, {"--against"}, exit_usage, "--against"},
        {"a damaged archive",
         [&] { write_bytes(archive_path(2025), file_bytes(archive_path(2025)).left(1000)); },
         {"--against", "2025", "--report", report},
         exit_nothing,
         "2025年的存档无法打开"},
        {"an archive of the other kind",
         [&] {
             // The file keeps the name of a kindergarten archive and the right password but holds
             // a preschool class, so only its contents give the mismatch away.
             QFile::remove(archive_path(2025));
             test_support::make_record_file(archive_path(2025), program_.password(),
                                            {test_support::sound_preschool_class()},
                                            preschool_field_count);
         },
         {"--against", "2025", "--report", report},
         exit_nothing,
         "2025年的存档无法打开"},
        {"latest without any archive",
         [&] { QFile::remove(archive_path(2025)); },
         {"--against", "latest", "--report", report},
         exit_nothing,
         "历年数据中没有存档"},
    };
    test_support::expect_refusals(cases, check(), program_, report);
}

// Classes are matched by name: 二班, moved to 甲区 with its teachers tripled, is found as the
// same class; 新班 is new.
TEST_F(CheckCommandTest, PreschoolClassesAreComparedByName) {
    TemporaryProgramDir program(preschool_field_count);
    using test_support::sound_preschool_class;
    // Teachers go from 3 to 9, an increase of 200%. 甲区 had no class last year, so the move brings
    // no finding for that district's total.
    const Record moved = changed(sound_preschool_class("二班"),
                                 {{preschool::district, "甲区"}, {preschool::teachers, "9"}});
    ASSERT_TRUE(write_records(program.local_record_file(), program.password(),
                              {sound_preschool_class("一班"), moved, sound_preschool_class("新班")},
                              preschool_field_count));
    // Archives of classes have a file name pattern of their own, and latest must find them by it.
    // 旧班 exists only in this archive; a class that is gone gets no row.
    ASSERT_TRUE(test_support::make_record_file(
        program.file(QStringLiteral("历年数据/2025年学前班.edb")), program.password(),
        {sound_preschool_class("一班"), sound_preschool_class("二班"),
         sound_preschool_class("旧班")},
        preschool_field_count));
    const QString csv = out_.filePath("检查.csv");

    const ToolRun run =
        run_tool({"--dir", program.path(), "check", "--against", "latest", "--report", csv});

    EXPECT_EQ(run.exit_code, exit_found) << run.err.toStdString();
    // The fixture with a label() of its own looks up kindergarten fields, so the preschool labels
    // need this one. A new class is reported on its name, where a new kindergarten is reported on
    // its code.
    const auto label = [](int number) { return field_label(preschool_kind(), number); };
    EXPECT_EQ(test_support::csv_report_lines(csv),
              (std::vector<QStringList>{
                  check_columns,
                  {"2", "甲区", "二班", "", label(preschool::teachers),
                   "专任教师数：去年 3，今年 9，增加 200%"},
                  {"3", "乙区", "新班", "", label(preschool::name), "去年无此班"}}));
}

// Needs no program directory, since --help is the only argument.
TEST(BureauToolHelp, NamesCheckWithItsReportAndExitCodes) {
    const ToolRun run = run_tool({"--help"});
    EXPECT_EQ(run.exit_code, exit_ok);
    // Each text must appear in the help word for word. The last begins with a line break, so the 4
    // has to open a line of the list and can't match inside another number.
    for (const char* text :
         {"check [--against 年份|latest] [--report 报告文件]", "序号,区县,名称,编码,字段,问题",
          "“与上年比较”", "去年无此园", "check 的退出码：", "\n  4  发现了问题"}) {
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(text))) << text;
    }
}

}  // namespace
}  // namespace inspection
