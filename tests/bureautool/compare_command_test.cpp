/*
 * Runs the tool's compare command as a user would and checks what it prints, writes and leaves
 * alone. A test puts this year's records in the local record file of a temporary program directory
 * and an earlier year's in an archive under 历年数据, then runs the tool and reads its CSV back as
 * figures by district and item plus a list of records that came or went. One test also probes the
 * workbook form of the report. The files must be in place before the run, and bytes or listings
 * that should stay the same are taken between the two.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <map>

#include "bureautool/tool_run.h"
#include "common/record/kindergarten_fields.h"
#include "common/record/preschool_fields.h"
#include "support/program_dir_fixture.h"
#include "support/qt_printers.h"
#include "support/record_files.h"
#include "xls/workbook_probe.h"

namespace inspection {
namespace {

using test_support::exit_nothing;
using test_support::exit_ok;
using test_support::exit_usage;
using test_support::field;
using test_support::file_bytes;
using test_support::make_record_file;
using test_support::Record;
using test_support::run_tool;
using test_support::TemporaryProgramDir;
using test_support::ToolRun;
using test_support::write_bytes;
using test_support::write_records;

// An item is named in the CSV by its header levels joined with slashes; the workbook gives the
// middle level, 在园幼儿数（人）, a cell of its own.
const QString children_item = QStringLiteral("院所基本情况/在园幼儿数（人）/总数");
const QString qualified_item = QStringLiteral("年检结果/合格");

// The figures map a field number to its text, not to a number, so a test can store a value such as
// 12.5 just as a file would hold it.
Record kindergarten(const QString& district, const QString& name, const QString& code,
                    const std::map<int, QString>& figures = {}) {
    return test_support::kindergarten_with(district, name, code, figures);
}

// The report's lines after its header, by district and item for the figures; the test fails when
// the file lacks the byte-order mark or the header, or is malformed.
struct ComparisonCsv {
    // A repeated district and item would overwrite the earlier line, so the size of the map counts
    // distinct pairs, not lines.
    std::map<std::pair<QString, QString>, QStringList> figures;  // this year, then, change, %
    // Kept in the order of the file, which the test of the district order relies on.
    std::vector<QStringList> records;                            // district, what, name, code
};

// Mismatches are reported with EXPECT because ASSERT can't be used in a function that returns a
// value; the caller goes on with whatever was read.
ComparisonCsv read_comparison_csv(const QString& path, int year) {
    const std::vector<QStringList> lines = test_support::csv_report_lines(path);
    ComparisonCsv read;
    // Without this, front() below would be undefined; the caller gets an empty result and its own
    // lookups fail.
    if (lines.empty()) return read;
    EXPECT_EQ(lines.front(), QStringList({"区县", "项目", "名称", "编码", "本年",
                                          QStringLiteral("%1年").arg(year), "增减", "增减（%）"}));
    for (auto line = lines.begin() + 1; line != lines.end(); ++line) {
        // Only the lines of records carry a name, so an empty third column marks a line of
        // figures.
        if (line->value(2).isEmpty()) {
            // Takes everything from the fifth column on, so a surplus column shows up as a
            // mismatch in the tests.
            read.figures[{line->value(0), line->value(1)}] = line->mid(4);
        } else {
            read.records.push_back(line->mid(0, 4));
        }
    }
    return read;
}

class CompareCommandTest : public ::testing::Test {
protected:
    // The file name says 甲区 whatever the records inside, and the tests put other districts in too:
    // the districts compared must come from the records.
    QString archive(int year) const {
        return program_.file(QStringLiteral("历年数据/%1年甲区幼儿园汇总数据库.edb").arg(year));
    }
    QStringList compare(const QStringList& arguments) const {
        return QStringList{"--dir", program_.path(), "compare"} + arguments;
    }
    QString password() const { return program_.password(); }

    // Reports go to out_, outside the program directory, so a listing of that directory changes
    // only if the tool itself writes there.
    TemporaryProgramDir program_;
    QTemporaryDir out_;
};

// This year: 阳光园 and a new 星星园 in 甲区 (12.5 children, truncated on adding), 月亮园 of
// 己县 (the form's name of 己原区), and 远方园 of a district outside the list (the whole city
// only). 2021: 阳光园, 旧园 (gone since) and 月亮园.
TEST_F(CompareCommandTest, TotalsEachDistrictOfBothYearsAndListsTheRecordsThatCameAndWent) {
    const Record sunny =
        kindergarten("甲区", "阳光园", "100000001",
                     {{kindergarten::children, "30"}, {kindergarten::verdict_qualified, "1"}});
    // The comma, quotes and line break in the name force the CSV writer to quote the field.
    const Record star = kindergarten("甲区", "星星,\"二\"园\n分部", "100000002",
                                     {{kindergarten::children, "12.5"}});
    const Record moon =
        kindergarten("己县", "月亮园", "700000001", {{kindergarten::children, "20"}});
    const Record far = kindergarten("外区", "远方园", "900000001", {{kindergarten::children, "5"}});
    const Record old_sunny =
        kindergarten("甲区", "阳光园", "100000001", {{kindergarten::children, "28"}});
    const Record gone = kindergarten("甲区", "旧园", "100000003", {{kindergarten::children, "12"}});
    // Same code as this year's 月亮园 but under the list's name of the district. If the two names
    // weren't taken as one, the record would be listed as both new and gone.
    const Record old_moon =
        kindergarten("己原区", "月亮园", "700000001", {{kindergarten::children, "20"}});
    ASSERT_TRUE(write_records(program_.local_record_file(), password(), {sunny, star, moon, far}));
    ASSERT_TRUE(make_record_file(archive(2021), password(), {old_sunny, gone, old_moon}));
    // Taken before both runs, so the comparison at the end covers the CSV and the workbook run
    // together.
    const QByteArray summary_before = file_bytes(program_.local_record_file());
    const QByteArray statistics_before = file_bytes(program_.file("统计库.edb"));
    const QString csv = out_.filePath("对比.csv");
    const QString xls = out_.filePath("对比.xls");

    const ToolRun csv_run = run_tool(compare({"2021", "--report", csv}));
    // The option comes first here and is joined to its value by an equals sign; the run above has
    // it after the year with the value apart. Both spellings must work.
    const ToolRun xls_run = run_tool(compare({"--report=" + xls, "2021"}));

    ASSERT_EQ(csv_run.exit_code, exit_ok) << csv_run.err.toStdString();
    ASSERT_EQ(xls_run.exit_code, exit_ok) << xls_run.err.toStdString();
    const ComparisonCsv read = read_comparison_csv(csv, 2021);
    struct Expected {
        const char* district;
        QString item;
        QStringList figures;
    };
    // For 甲区, 30 + 12 = 42 against 28 + 12 = 40, a change of 2 or 2 / 40 = 5.0 per cent. The city
    // adds 20 from 己原区 and 5 from 外区 to make 67 against 60, and 7 / 60 gives 11.7. 市直 has no
    // records in either year but still gets its line of zeroes, and a change from 0 leaves the per
    // cent empty.
    const Expected expected[] = {
        {"甲区", children_item, {"42", "40", "2", "5.0"}},
        {"己原区", children_item, {"20", "20", "0", "0.0"}},
        {"全市", children_item, {"67", "60", "7", "11.7"}},
        {"市直", children_item, {"0", "0", "0", ""}},
        {"全市", qualified_item, {"1", "0", "1", ""}},
        {"甲区", "记录数", {"2", "2", "0", "0.0"}},
        {"全市", "记录数", {"4", "3", "1", "33.3"}},
    };
    for (const Expected& line : expected) {
        const auto found = read.figures.find({line.district, line.item});
        // Stops the test before the end iterator is dereferenced below.
        ASSERT_NE(found, read.figures.end()) << line.district << line.item.toStdString();
        EXPECT_EQ(found->second, line.figures) << line.district << line.item.toStdString();
    }
    // Twelve statistics records, each with its records and 37 totals.
    EXPECT_EQ(read.figures.size(), 12u * (1 + kindergarten::totalled.size()));
    // New records come before those gone. 阳光园 and 月亮园 are in both years, so neither is listed.
    EXPECT_EQ(read.records, std::vector<QStringList>({{"甲区", "新增", field(star, 2), "100000002"},
                                                      {"外区", "新增", "远方园", "900000001"},
                                                      {"甲区", "减少", "旧园", "100000003"}}));
    // Looks at the raw bytes, since the parsed lines no longer show the quoting: the whole field
    // in quotes, the inner quotes doubled and the line break kept as it is.
    EXPECT_TRUE(file_bytes(csv).contains(QStringLiteral("\"星星,\"\"二\"\"园\n分部\"").toUtf8()));

    // The workbook holds the same figures under the statistics header: the children's four
    // columns begin under the header's 在园幼儿数 group.
    const std::optional<probe::Workbook> workbook = probe::describe(xls);
    ASSERT_TRUE(workbook);
    ASSERT_EQ(workbook->sheets.size(), 1u);
    EXPECT_TRUE(workbook->problems.isEmpty()) << workbook->problems.join('\n').toStdString();
    const probe::Sheet& sheet = workbook->sheets.front();
    EXPECT_TRUE(sheet.text(1, 1).contains("本年与2021年对比")) << sheet.text(1, 1).toStdString();
    // These point into the sheet's cells, which stay unchanged for the rest of the test. They
    // serve as anchors, so the checks below don't depend on how many header rows there are.
    const probe::Cell* records = nullptr;
    const probe::Cell* group = nullptr;
    const probe::Cell* jia = nullptr;
    for (const probe::Cell& cell : sheet.cells) {
        if (cell.text == QStringLiteral("记录数")) records = &cell;
        if (cell.text == QStringLiteral("在园幼儿数（人）")) group = &cell;
        // Only the first 甲区 in column 1 counts; a later one further down must not move the anchor.
        if (!jia && cell.column == 1 && cell.text == QStringLiteral("甲区")) jia = &cell;
    }
    ASSERT_TRUE(records && group && jia);
    EXPECT_EQ(records->column, 2);
    EXPECT_LT(records->column, group->column);
    // The rows run 全市, 市直, 甲区, with the names of the four figures just above them, so each is
    // reached by counting back from the row of 甲区.
    EXPECT_EQ(sheet.text(jia->row - 2, 1), "全市");
    EXPECT_EQ(sheet.text(jia->row - 1, 1), "市直");
    // The figures are numbers that a spreadsheet sums, the per cent as the CSV rounds it; a
    // change from 0 has no per cent.
    const QStringList figure_names = {"本年", "2021年", "增减", "增减（%）"};
    // The item is the header cell over the first of four columns; an empty optional stands for a
    // cell without a number.
    struct Figures {
        const probe::Cell* item;
        int row;
        std::vector<std::optional<double>> numbers;
    };
    const Figures expected_figures[] = {
        {group, jia->row, {42, 40, 2, 5.0}},
        {group, jia->row - 2, {67, 60, 7, 11.7}},
        {group, jia->row - 1, {0, 0, 0, std::nullopt}},
        {records, jia->row, {2, 2, 0, 0.0}},
        {records, jia->row - 2, {4, 3, 1, 33.3}},
    };
    for (const Figures& figures : expected_figures) {
        for (int k = 0; k < 4; ++k) {
            const int column = figures.item->column + k;
            EXPECT_EQ(sheet.text(jia->row - 3, column), figure_names[k]);
            // The comparison is exact: a cell holding the unrounded 11.666... would fail against
            // 11.7.
            EXPECT_EQ(sheet.number(figures.row, column), figures.numbers[k])
                << figures.item->text->toStdString() << ", row " << figures.row << ", column "
                << column;
            // A figure stored as text would be seen here, and so would a dash or other filler in
            // the cell without a per cent.
            EXPECT_EQ(sheet.text(figures.row, column), QString());
        }
    }

    EXPECT_EQ(file_bytes(program_.local_record_file()), summary_before);
    EXPECT_EQ(file_bytes(program_.file("统计库.edb")), statistics_before);
}

TEST_F(CompareCommandTest, PreschoolClassesAreTotalledByTheirLayoutAndKeyedByName) {
    // The fixture's own directory isn't used here; this one is made with the preschool field
    // count, which the record files below must also be given.
    TemporaryProgramDir program(preschool_field_count);
    // No code is set, so 一班 can be matched between the years only by its district and name.
    const auto preschool = [](const QString& district, const QString& name,
                              const QString& children) {
        Record record(preschool_field_count);
        field(record, preschool::district) = district;
        field(record, preschool::name) = name;
        field(record, preschool::children) = children;
        return record;
    };
    ASSERT_TRUE(
        write_records(program.local_record_file(), program.password(),
                      {preschool("乙区", "一班", "25.5"), preschool("乙区", "二班", "30.5")},
                      preschool_field_count));
    ASSERT_TRUE(make_record_file(program.file("历年数据/2020年乙区学前班汇总数据库.edb"),
                                 program.password(), {preschool("乙区", "一班", "40")},
                                 preschool_field_count));
    const QString csv = out_.filePath("学前班.csv");

    const ToolRun run = run_tool({"--dir", program.path(), "compare", "2020", "--report", csv});

    ASSERT_EQ(run.exit_code, exit_ok) << run.err.toStdString();
    const ComparisonCsv read = read_comparison_csv(csv, 2020);
    const auto children = read.figures.find({"乙区", "学前班规模/在班幼儿数（人）/总数"});
    ASSERT_NE(children, read.figures.end());
    // Each value loses its fraction before it is added: 25 + 30 = 55, whereas truncating the sum
    // of 25.5 and 30.5 would give 56. Against 40 that is 15 more, or 37.5 per cent.
    EXPECT_EQ(children->second, QStringList({"55", "40", "15", "37.5"}));
    EXPECT_EQ(read.figures.size(), 12u * (1 + preschool::totalled.size()));
    // 二班 has no code, so the last column is empty.
    EXPECT_EQ(read.records, std::vector<QStringList>({{"乙区", "新增", "二班", ""}}));
}

// The records that came and went are listed by district as the tables are, in the form's order
// and then any other district, whatever the order of the files or of the names' characters;
// within a district in the order of each year's file.
TEST_F(CompareCommandTest, TheListsOfRecordsFollowTheFormsOrderOfDistricts) {
    // Builds the name from district and code and keeps the given order, so the expected lines
    // follow from the pairs alone.
    const auto summary_of = [](const std::vector<std::pair<QString, QString>>& districts_codes) {
        std::vector<Record> records;
        for (const auto& [district, code] : districts_codes) {
            records.push_back(kindergarten(district, district + code, code));
        }
        return records;
    };
    // 市直 is last in the file but must be listed first, and 外区 is second but must end up last. The
    // two records of 甲区 stand with the higher code first, which tells file order from order by
    // code. No code recurs in the archive, so every record is either new or gone.
    ASSERT_TRUE(write_records(program_.local_record_file(), password(),
                              summary_of({{"乙区", "200000001"},
                                          {"外区", "900000001"},
                                          {"甲区", "100000002"},
                                          {"丙开发区", "300000001"},
                                          {"甲区", "100000001"},
                                          {"市直", "000000001"}})));
    ASSERT_TRUE(make_record_file(archive(2021), password(),
                                 summary_of({{"丙开发区", "300000009"},
                                             {"癸县", "990000009"},
                                             {"市直", "000000009"},
                                             {"乙区", "200000009"}})));
    const QString csv = out_.filePath("对比.csv");

    // Without a report option the lists are still printed, so the console and the CSV can be held
    // against the same expected order.
    const ToolRun console = run_tool(compare({"2021"}));
    const ToolRun report = run_tool(compare({"2021", "--report", csv}));

    ASSERT_EQ(console.exit_code, exit_ok) << console.err.toStdString();
    ASSERT_EQ(report.exit_code, exit_ok) << report.err.toStdString();
    const std::vector<QStringList> expected = {
        {"市直", "新增", "市直000000001", "000000001"},
        {"甲区", "新增", "甲区100000002", "100000002"},
        {"甲区", "新增", "甲区100000001", "100000001"},
        {"乙区", "新增", "乙区200000001", "200000001"},
        {"丙开发区", "新增", "丙开发区300000001", "300000001"},
        {"外区", "新增", "外区900000001", "900000001"},
        {"市直", "减少", "市直000000009", "000000009"},
        {"乙区", "减少", "乙区200000009", "200000009"},
        {"丙开发区", "减少", "丙开发区300000009", "300000009"},
        {"癸县", "减少", "癸县990000009", "990000009"},
    };
    EXPECT_EQ(read_comparison_csv(csv, 2021).records, expected);
    // Rebuilds the console text from the expected records: a heading with the count before the
    // first new record and another before the first one gone, which is that of 市直, then one
    // indented, tab-separated line for each record.
    QString listed;
    for (const QStringList& record : expected) {
        if (record == expected.front()) listed += "新增 6 条\n";
        if (record[1] == "减少" && record[0] == "市直") listed += "减少 4 条\n";
        listed += QStringLiteral("  %1\t%2\t%3\n").arg(record[0], record[2], record[3]);
    }
    // Only the end of the output is compared, so the lists must come last, whatever is printed
    // before them.
    EXPECT_TRUE(console.out.endsWith(listed)) << console.out.toStdString();
}

// No records are written for this year; the fixture's local record file is used as it was set up.
TEST_F(CompareCommandTest, AnEmptySummaryIsComparedAsZeroesAndSaysSo) {
    ASSERT_TRUE(make_record_file(
        archive(2019), password(),
        {kindergarten("乙区", "一园", "200000001", {{kindergarten::children, "9"}})}));
    const QString csv = out_.filePath("空.csv");

    const ToolRun run = run_tool(compare({"2019", "--report", csv}));

    ASSERT_EQ(run.exit_code, exit_ok) << run.err.toStdString();
    // The notice goes to standard output and the exit code stays that of success: an empty summary
    // isn't a refusal.
    EXPECT_TRUE(run.out.contains("汇总数据文件中没有记录")) << run.out.toStdString();
    const ComparisonCsv read = read_comparison_csv(csv, 2019);
    // From 9 to 0 is a change of -9, or -9 / 9 = -100.0 per cent. at() throws when the line is
    // missing, which fails the test too.
    EXPECT_EQ(read.figures.at({"乙区", children_item}), QStringList({"0", "9", "-9", "-100.0"}));
    EXPECT_EQ(read.records, std::vector<QStringList>({{"乙区", "减少", "一园", "200000001"}}));
}

// Every refusal: the exit code, a message naming what is wrong, no report and no record file
// changed.
TEST_F(CompareCommandTest, ARefusedComparisonWritesNothing) {
    const QString report = out_.filePath("r.csv");
    // The summary and the 2021 archive are both sound, so a case that names 2021 can fail only for
    // the one thing it gets wrong.
    ASSERT_TRUE(write_records(program_.local_record_file(), password(),
                              {kindergarten("甲区", "一园", "100000001")}));
    ASSERT_TRUE(
        make_record_file(archive(2021), password(), {kindergarten("甲区", "一园", "100000001")}));
    const QString damaged_archive = archive(2018);
    // The cases share their files and must run in this order: the third replaces the archive that
    // the second truncates, and the last removes the summary the others need. Each preparation
    // runs only when its turn comes in the loop.
    const test_support::RefusalCase cases[] = {
        {"no archive of the year",
         [] {},
         {"2017", "--report", report},
         exit_nothing,
         "没有2017年的存档"},
        {"a damaged archive",
         [&] { write_bytes(damaged_archive, file_bytes(archive(2021)).left(1000)); },
         {"2018", "--report", report},
         exit_nothing,
         "2018年的存档无法打开"},
        {"an archive of the other layout",
         [&] {
             // Clears away the truncated file, so that this case meets a complete archive with the
             // right password and only the layout is wrong.
             QFile::remove(damaged_archive);
             make_record_file(damaged_archive, password(), {Record(preschool_field_count)},
                              preschool_field_count);
         },
         {"2018", "--report", report},
         exit_nothing,
         "2018年的存档无法打开"},
        {"a report in a missing folder",
         [] {},
         {"2021", "--report", out_.filePath("无/r.csv")},
         exit_nothing,
         "报告文件无法写入"},
        {"a report path that is a folder",
         [] {},
         {"2021", "--report", out_.path() + "/.csv"},
         exit_nothing,
         "报告文件无法写入"},
        {"no year", [] {}, {"--report", report}, exit_usage, "需要一个年份"},
        {"two years", [] {}, {"2021", "2020"}, exit_usage, "需要一个年份"},
        {"a year that is not one", [] {}, {"21"}, exit_usage, "年份须是四位数字"},
        {"another report ending",
         [] {},
         {"2021", "--report", out_.filePath("r.txt")},
         exit_usage,
         ".csv 或 .xls"},
        {"an unknown option", [] {}, {"2021", "--roster", report}, exit_usage, "未知的选项"},
        {"a missing summary",
         [&] { QFile::remove(program_.local_record_file()); },
         {"2021", "--report", report},
         exit_nothing,
         "汇总数据文件无法打开"},
    };
    // This name ends in .csv, so the path gets past the check that refuses r.txt and fails only on
    // writing. Without the folder it would be an ordinary file name and the report could be
    // written.
    ASSERT_TRUE(QDir().mkpath(out_.path() + "/.csv"));
    for (const test_support::RefusalCase& test : cases) {
        SCOPED_TRACE(test.what);
        // Must come before the listing and the bytes are taken, since it changes the very files
        // they cover.
        test.prepare();
        const QStringList before = test_support::directory_entries(program_.path());
        const QByteArray summary_before = file_bytes(program_.local_record_file());

        const ToolRun run = run_tool(compare(test.arguments));

        EXPECT_EQ(run.exit_code, test.exit_code) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(test.message))) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(report));
        // Also shows that the missing summary of the last case isn't created by the run.
        EXPECT_EQ(test_support::directory_entries(program_.path()), before);
        EXPECT_EQ(file_bytes(program_.local_record_file()), summary_before);
    }
}

// Needs no program directory: the help is printed without --dir.
TEST(BureauToolHelp, NamesCompareAndReportWithTheirOptionsAndExitCodes) {
    const ToolRun run = run_tool({"--help"});
    EXPECT_EQ(run.exit_code, exit_ok);
    // The exit codes are matched with the line break and indent before them, so a digit elsewhere
    // in the text can't satisfy the check.
    for (const char* text : {"compare 年份 [--report 报告文件]", "report [--compare 年份] 报告.pdf",
                             "--compare 年份", "compare 和 report 的退出码：", "\n  0  报告已写出",
                             "\n  1  用法错误", "\n  2  什么也没写"}) {
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(text))) << text;
    }
}

}  // namespace
}  // namespace inspection
