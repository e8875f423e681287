/*
 * Checks the .xls reports by writing a workbook, reading it back through the probe helpers and
 * comparing texts, formats, merges, widths and heights with what is expected. The kindergarten
 * tests share one saved file and one read-back of it, made once for the suite, so a test that
 * needs another file writes it in a temporary directory of its own. Some expectations are literals
 * and others are taken from kindergarten_header(); the literals catch a wrong entry in that table,
 * which a comparison with the table alone would let through. The smaller tests cover the column
 * names and the cell selection without a file.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/report/column_name.h"
#include "common/report/kindergarten_report.h"
#include "common/report/report_sheet.h"
#include "support/record_files.h"
#include "xls/workbook_probe.h"

namespace inspection::report {
namespace {

using test_support::field;
using xls::CellRange;

// Column letters count in base 26 without a zero digit: 26 is still Z and 27 starts AA. So 49 = 1
// * 26 + 23 gives AW, and 256 = 9 * 26 + 22 gives IV, the last column an .xls sheet has. Numbers
// outside 1 to 256 give an empty name.
TEST(ColumnName, NamesReportColumns) {
    const struct {
        int k;
        const char* name;
    } cases[] = {{1, "A"},   {2, "B"},   {26, "Z"},  {27, "AA"}, {28, "AB"},
                 {49, "AW"}, {50, "AX"}, {57, "BE"}, {256, "IV"}};
    for (const auto& c : cases) EXPECT_EQ(column_name(c.k), c.name) << c.k;
    EXPECT_EQ(column_name(0), "");
    EXPECT_EQ(column_name(257), "");
}

TEST(SelectRange, EmptyEndSelectsTheStartCell) {
    xls::Spreadsheet sheet;
    ASSERT_TRUE(select_range(sheet, u"C5"));
    // CellRange lists first row, first column, last row, last column, so C5 is row 5, column 3
    // twice over.
    EXPECT_EQ(sheet.current_range(), (CellRange{5, 3, 5, 3}));
    // The corners come in the wrong order here, bottom right first, and must still give a range
    // that runs from the smaller row and column to the larger; AX is column 26 + 24 = 50.
    ASSERT_TRUE(select_range(sheet, u"AX7", u"A3"));
    EXPECT_EQ(sheet.current_range(), (CellRange{3, 1, 7, 50}));
    // An .xls sheet ends at row 65536. A selection one row beyond it fails and also drops the
    // earlier one, so a caller that ignores the result does not go on with the old range.
    EXPECT_FALSE(select_range(sheet, u"A1", u"A65537"));
    EXPECT_FALSE(sheet.current_range());
}

// A kindergarten record as the local record file holds it: verdict, nature and grade as flag
// groups, a date text, numbers with decimals, an empty verdict date.
QStringList kindergarten_record() {
    QStringList fields;
    // Numbered placeholders fill all 50 fields first, so a value written to the wrong column reads
    // back with the wrong number. The lines below replace only the fields whose form matters to a
    // test.
    for (int k = 1; k <= 50; ++k) fields << QStringLiteral("值%1").arg(k);
    field(fields, kindergarten::district) = QStringLiteral("甲区");
    field(fields, kindergarten::name) = QStringLiteral("阳光幼儿园");
    field(fields, kindergarten::code) = "430102001";
    field(fields, kindergarten::founding_date) = QStringLiteral("2015年3月8日");
    // No verdict yet.
    field(fields, kindergarten::verdict_qualified) = "";
    field(fields, kindergarten::verdict_basically_qualified) = "";
    field(fields, kindergarten::verdict_not_qualified) = "";
    field(fields, kindergarten::nature_independent) = "1";
    field(fields, kindergarten::nature_township_centre) = "";
    // The trailing zero is part of the check: a value converted to a number on the way would come
    // back as 12.5.
    field(fields, kindergarten::site_area) = "12.50";
    // The kindergarten never fills the verdict date.
    field(fields, kindergarten::verdict_date) = "";
    return fields;
}

// The kindergarten report written once and read back by xlrd.
class KindergartenReportTest : public ::testing::Test {
protected:
    // GoogleTest runs this once before the first test of the suite, which is why the members are
    // static. The directory has to exist before path() is called, and the report has to be saved
    // before it is described.
    static void SetUpTestSuite() {
        dir = new QTemporaryDir;
        fields = new QStringList(kindergarten_record());
        ASSERT_TRUE(save_kindergarten_report(*fields, path()));
        const auto read = probe::describe(path());
        ASSERT_TRUE(read);
        book = new probe::Workbook(*read);
    }
    // Deleting a null pointer does nothing, so this also works when an assertion ended the setup
    // before book was set. Deleting dir removes the saved report and the files converted from it.
    static void TearDownTestSuite() {
        delete book;
        delete fields;
        delete dir;
    }
    static QString path() { return dir->filePath(QStringLiteral("阳光幼儿园.xls")); }
    const probe::Sheet& sheet() const { return book->sheets.at(0); }

    static QTemporaryDir* dir;
    static QStringList* fields;
    static probe::Workbook* book;
};

QTemporaryDir* KindergartenReportTest::dir = nullptr;
QStringList* KindergartenReportTest::fields = nullptr;
probe::Workbook* KindergartenReportTest::book = nullptr;

TEST_F(KindergartenReportTest, FileIsSoundWithThreeSheetsOnlyTheFirstFilled) {
    EXPECT_TRUE(book->problems.isEmpty()) << book->problems.join('\n').toStdString();
    ASSERT_EQ(book->sheets.size(), 3u);
    EXPECT_EQ(book->sheets[0].name, QStringLiteral("表格1"));
    EXPECT_EQ(book->sheets[1].name, QStringLiteral("表格2"));
    EXPECT_EQ(book->sheets[2].name, QStringLiteral("表格3"));
    EXPECT_TRUE(book->sheets[1].cells.empty());
    EXPECT_TRUE(book->sheets[2].cells.empty());
}

TEST_F(KindergartenReportTest, TitleRowIsTheNameInLargeBoldBlueCentredType) {
    EXPECT_EQ(sheet().text(1, 1), QStringLiteral("阳光幼儿园年检报表"));
    const probe::Format title = book->format(sheet(), 1, 1);
    EXPECT_EQ(title.font_height, 600);
    EXPECT_TRUE(title.bold);
    EXPECT_EQ(title.weight, 700);
    EXPECT_EQ(title.colour, (xls::Rgb{41, 115, 164}));
    EXPECT_EQ(title.horizontal, 2);
    // A row height is a pair: the height, and whether the row carries a height of its own instead
    // of the default one.
    EXPECT_EQ(sheet().row_heights.at(1), std::make_pair(800, true));
    EXPECT_EQ(sheet().text(2, 1), QStringLiteral("填报单位（盖章）："));
    EXPECT_EQ(book->format(sheet(), 2, 1).font_height, 240);
}

TEST_F(KindergartenReportTest, MergedRangesAreTheTitleSealAndHeaderRanges) {
    // The vectors are compared in order: title, seal, then the header ranges as the table lists
    // them. Moving an entry in kindergarten_header() therefore changes the expectation, and the
    // report must merge in the same order.
    std::vector<CellRange> expected{{1, 1, 1, 50}, {2, 1, 2, 50}};
    for (const HeaderRange& h : kindergarten_header()) {
        // An empty end means a single cell, which has text but no merge.
        if (h.end.isEmpty()) continue;
        const auto a = xls::parse_cell_address(h.start);
        const auto b = xls::parse_cell_address(h.end);
        expected.push_back(xls::range_between(*a, *b));
    }
    EXPECT_EQ(sheet().merged, expected);
}

TEST_F(KindergartenReportTest, HeaderRangesTileRowsThreeToSevenOverFiftyColumns) {
    // Every cell of A3:AX7 lies in exactly one header range; a mistyped range breaks this.
    int covered[5][50] = {};
    int cells = 0;
    for (const HeaderRange& h : kindergarten_header()) {
        const auto a = xls::parse_cell_address(h.start);
        // A single cell counts as a range from its start to itself, so it adds one to the tally.
        const auto b = xls::parse_cell_address(h.end.isEmpty() ? h.start : h.end);
        ASSERT_TRUE(a && b) << h.start.toString().toStdString();
        const CellRange r = xls::range_between(*a, *b);
        // These bounds must hold before the loops below run, since row and column become indices
        // into covered: row 3 goes to index 0, row 7 to index 4, column 50 to index 49.
        ASSERT_GE(r.first_row, 3);
        ASSERT_LE(r.last_row, 7);
        ASSERT_LE(r.last_column, 50);
        for (int row = r.first_row; row <= r.last_row; ++row) {
            for (int col = r.first_column; col <= r.last_column; ++col) {
                ++covered[row - 3][col - 1];
                ++cells;
            }
        }
    }
    // Five rows of 50 columns make 250 cells. The total alone would miss an overlap that makes up
    // for a gap of the same size, so each cell is checked as well.
    EXPECT_EQ(cells, 250);
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 50; ++col)
            EXPECT_EQ(covered[row][col], 1) << row + 3 << "," << col + 1;
    }
    // Splitting one range in two, or joining two, can still cover each cell exactly once; the
    // number of ranges catches that.
    EXPECT_EQ(kindergarten_header().size(), 68u);
}

TEST_F(KindergartenReportTest, HeaderTextsAndFormatsStandWhereTheLayoutPutsThem) {
    // Independent samples of the layout: top-left cell, text, centred, wrapped.
    const struct {
        int row;
        int column;
        const char* text;
        bool centred;
        bool wrap;
    } samples[] = {
        {3, 1, "名称", true, false},
        {4, 1, "县市区", false, false},
        {3, 5, "办学许可证号及批准设立文号", false, true},
        {3, 6, "年检结果", true, false},
        {6, 8, "不合格", false, true},
        {7, 9, "独立园", false, true},
        {7, 11, "小学附属幼儿园", false, true},
        {4, 21, "园舍规模（㎡）", true, false},
        {5, 25, "其中", false, false},
        {6, 29, "享受普惠性服务幼儿数", false, true},
        {6, 30, "进城务工子女数", false, false},
        {4, 44, "实际执行标准（元/生月）", false, true},
        {3, 50, "年检时间", false, false},
    };
    for (const auto& s : samples) {
        EXPECT_EQ(sheet().text(s.row, s.column), QString::fromUtf8(s.text));
        const probe::Format f = book->format(sheet(), s.row, s.column);
        // Alignment code 2 is centred. The comparison is between two truth values, so for the
        // other samples it only requires that the cell is not centred.
        EXPECT_EQ(f.horizontal == 2, s.centred) << s.text;
        EXPECT_EQ(f.wrap, s.wrap) << s.text;
    }
    // And every range of the table: its text at its top-left cell, the rest of it empty.
    for (const HeaderRange& h : kindergarten_header()) {
        const auto a = *xls::parse_cell_address(h.start);
        EXPECT_EQ(sheet().text(a.row, a.column), h.text.toString());
        const probe::Format f = book->format(sheet(), a.row, a.column);
        EXPECT_EQ(f.horizontal == 2, h.format.alignment == xls::HorizontalAlignment::centre)
            << h.text.toString().toStdString();
        EXPECT_EQ(f.wrap, h.format.wrap) << h.text.toString().toStdString();
    }
}

TEST_F(KindergartenReportTest, ColumnWidthsAndRowHeights) {
    const struct {
        const char* first;
        const char* last;
        int width;
    } widths[] = {{"A", "B", 1280},   {"C", "E", 1024},   {"F", "W", 512},   {"X", "AB", 1280},
                  {"AC", "AC", 1024}, {"AD", "AT", 1280}, {"AU", "AX", 2048}};
    std::map<int, int> expected;
    for (const auto& w : widths) {
        // The parser takes whole cell addresses, so a row is added to the letters: "AC" becomes
        // "AC1" and gives column 29.
        const int first = xls::parse_cell_address(QString::fromLatin1(w.first) + "1")->column;
        const int last = xls::parse_cell_address(QString::fromLatin1(w.last) + "1")->column;
        for (int c = first; c <= last; ++c) expected[c] = w.width;
    }
    // The whole map is compared, so a width missing from A to AX fails, and so does one set on a
    // column after AX.
    EXPECT_EQ(sheet().column_widths, expected);
    for (const auto& [row, height] : sheet().row_heights) {
        const bool custom = row == 1 || row == 6 || row == 7;
        EXPECT_EQ(height.second, custom) << row;
        EXPECT_EQ(height.first, row == 1 ? 800 : custom ? 680 : 285) << row;
    }
    // The loop above looks only at rows that have an entry, so a missing row 6 or 7 would pass
    // unnoticed without this line.
    EXPECT_TRUE(sheet().row_heights.count(6) && sheet().row_heights.count(7));
}

TEST_F(KindergartenReportTest, ColumnNumbersAndTheRecordRowAsStored) {
    for (int k = 1; k <= 50; ++k) {
        EXPECT_EQ(sheet().text(8, k), QString::number(k));
        // Sheet columns count from 1 and the list from 0, so column 21 is compared with
        // fields[20].
        EXPECT_EQ(sheet().text(9, k), (*fields)[k - 1]) << k;
    }
    EXPECT_EQ(sheet().text(9, 4), QStringLiteral("2015年3月8日"));
    EXPECT_EQ(sheet().text(9, 21), "12.50");
    // The text comparison above cannot tell an absent cell from one holding empty text; cell()
    // can, and an empty field must leave no cell at all.
    EXPECT_FALSE(sheet().cell(9, 6)) << "no verdict: F9 to H9 are empty";
    EXPECT_FALSE(sheet().cell(9, 50)) << "AX9 is empty";
    int last_row = 0;
    for (const probe::Cell& c : sheet().cells) last_row = std::max(last_row, c.row);
    EXPECT_EQ(last_row, 9);
}

TEST_F(KindergartenReportTest, LibreOfficeShowsTheReport) {
    const QString csv = probe::convert_with_libreoffice(path(), "csv", dir->path());
    ASSERT_FALSE(csv.isEmpty());
    const std::vector<QStringList> rows = probe::read_csv(csv);
    // Title, seal, five header rows, column numbers and the record make nine rows. The lists count
    // from 0, so rows[6].value(10) is K7.
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[0].value(0), QStringLiteral("阳光幼儿园年检报表"));
    EXPECT_EQ(rows[1].value(0), QStringLiteral("填报单位（盖章）："));
    EXPECT_EQ(rows[2].value(5), QStringLiteral("年检结果"));
    EXPECT_EQ(rows[6].value(10), QStringLiteral("小学附属幼儿园"));
    QStringList numbers;
    for (int k = 1; k <= 50; ++k) numbers << QString::number(k);
    EXPECT_EQ(rows[7], numbers);
    // The lists must match in length too, so the empty verdict date in the last column still has
    // to appear as a fiftieth, empty value.
    EXPECT_EQ(rows[8], *fields);

    const QString pdf = probe::convert_with_libreoffice(path(), "pdf", dir->path());
    ASSERT_FALSE(pdf.isEmpty());
    const QString text = probe::pdf_text(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("阳光幼儿园年检报表")))
        << text.left(300).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("填报单位（盖章）：")))
        << text.left(300).toStdString();
}

TEST(KindergartenReportSave, ReplacesAnEarlierFileAndFailsWithoutItsDirectory) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("阳光幼儿园.xls"));
    QStringList fields = kindergarten_record();
    ASSERT_TRUE(save_kindergarten_report(fields, path));
    // A changed name makes the two saves differ in their title, so the title read back shows which
    // of them the file holds.
    field(fields, kindergarten::name) = QStringLiteral("月亮幼儿园");
    ASSERT_TRUE(save_kindergarten_report(fields, path));
    const auto read = probe::describe(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->sheets.at(0).text(1, 1), QStringLiteral("月亮幼儿园年检报表"));

    const QString missing = dir.filePath(QStringLiteral("数据/阳光幼儿园.xls"));
    EXPECT_FALSE(save_kindergarten_report(fields, missing));
    EXPECT_FALSE(QFile::exists(missing));
    // Hidden entries are counted as well. The one entry is the report saved before, so the failed
    // save may leave neither a temporary file nor a new 数据 directory behind.
    EXPECT_EQ(
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(),
        1);

    // One field short of the 50 a record needs: the save is refused and no file appears under that
    // name.
    EXPECT_FALSE(save_kindergarten_report(fields.mid(0, 49), dir.filePath("short.xls")));
    EXPECT_FALSE(QFile::exists(dir.filePath("short.xls")));
}

// The bureau's preschool-class workbook shape: 20 columns, a three-row header block, the title
// and seal rows over A to BE, records from row 7; built from the shared procedures and its own
// data only.
TEST(ReportSheet, BureauShapeWithOwnLayoutAndManyRecords) {
    static constexpr HeaderRange header[] = {
        {u"A3", u"B3", u"名称", centred},
        {u"A4", u"A5", u"县市区", plain},
        {u"B4", u"B5", u"学前班名称", plain},
        {u"C3", u"T5", u"其余", wrapped},
    };
    static constexpr ColumnWidth widths[] = {{u"A", u"B", 5}, {u"C", u"C", 4}, {u"R", u"BE", 5}};
    // The title and seal reach BE, column 57, while the table has only 20 columns. The 6 is the
    // row of the column numbers, so record 1 goes to row 7 and record 3 to row 9.
    const ReportLayout layout{u"BE", header, widths, 20, 6};
    const int records = 3;
    xls::Spreadsheet sheet;
    ASSERT_TRUE(write_report_sheet(
        sheet, layout, QStringLiteral("甲区学前班年检汇总表"), records,
        [](int record, int column) { return QStringLiteral("r%1c%2").arg(record).arg(column); }));
    QTemporaryDir dir;
    ASSERT_TRUE(sheet.save_workbook_as(dir.filePath("ps.xls")));
    const auto read = probe::describe(dir.filePath("ps.xls"));
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->problems.isEmpty()) << read->problems.join('\n').toStdString();
    const probe::Sheet& s = read->sheets.at(0);
    EXPECT_EQ(s.merged.at(0), (CellRange{1, 1, 1, 57}));
    EXPECT_EQ(s.merged.at(1), (CellRange{2, 1, 2, 57}));
    EXPECT_EQ(s.text(1, 1), QStringLiteral("甲区学前班年检汇总表"));
    EXPECT_EQ(read->format(s, 1, 1).colour, (xls::Rgb{41, 115, 164}));
    for (int c = 1; c <= 20; ++c) EXPECT_EQ(s.text(6, c), QString::number(c));
    for (int r = 1; r <= records; ++r) {
        for (int c = 1; c <= 20; ++c) {
            EXPECT_EQ(s.text(6 + r, c), QStringLiteral("r%1c%2").arg(r).arg(c));
        }
    }
    for (const probe::Cell& c : s.cells) {
        EXPECT_TRUE(c.row <= 2 || c.column <= 20)
            << "columns U to BE carry only the title and seal";
        EXPECT_LE(c.row, 6 + records);
    }
    // Widths are given in characters and stored in 256ths of one: 5 becomes 1280 and 4 becomes
    // 1024. Column 4 lies between the ranges C and R to BE, so no width may be stored for it.
    EXPECT_EQ(s.column_widths.at(57), 1280);
    EXPECT_EQ(s.column_widths.at(3), 1024);
    EXPECT_FALSE(s.column_widths.count(4));
    EXPECT_EQ(s.row_heights.at(1), std::make_pair(800, true));
}

}  // namespace
}  // namespace inspection::report
