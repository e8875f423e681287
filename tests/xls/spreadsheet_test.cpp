/*
 * Drives a Spreadsheet the way a report writer does: pick a sheet, select a range on it, then
 * write, merge or format whatever is selected. The selection is state that lasts between calls, so
 * each test depends on the order of its steps. A refused call returns false, and the tests then
 * look at the sheet in memory to see that nothing changed. The last two tests save to a temporary
 * directory and examine what is left on disk.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <utility>

#include "common/xls/spreadsheet.h"

namespace inspection::xls {
namespace {

// A new workbook with a range selected.
class SpreadsheetTest : public ::testing::Test {
protected:
    // range_start alone selects one cell and range_end stretches that selection, so the start has
    // to come first. When the start is refused, && skips the end.
    bool select(const char* start, const char* end) {
        return sheet.range_start(QString::fromLatin1(start)) &&
               sheet.range_end(QString::fromLatin1(end));
    }
    // Reads from the sheet that is selected at the time of the call, with row and column counted
    // from 1.
    QString text(int row, int column) const { return sheet.current_sheet().text(row, column); }

    Spreadsheet sheet;
};

TEST_F(SpreadsheetTest, NewWorkbookHasThreeDefaultSheets) {
    ASSERT_EQ(sheet.sheet_count(), 3);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(sheet.workbook().sheet(n).name(), QStringLiteral("Sheet%1").arg(n));
    }
    EXPECT_FALSE(sheet.current_range());
    EXPECT_FALSE(sheet.write_range("x")) << "no range is selected yet";
}

TEST_F(SpreadsheetTest, SelectsAndNamesSheetsAndRefusesBadOnes) {
    EXPECT_FALSE(sheet.select_sheet(0));
    EXPECT_FALSE(sheet.select_sheet(4));
    ASSERT_TRUE(sheet.select_sheet(2));
    EXPECT_TRUE(sheet.name_sheet(QStringLiteral("表格2")));
    EXPECT_EQ(sheet.workbook().sheet(2).name(), QStringLiteral("表格2"));
    ASSERT_TRUE(sheet.select_sheet(1));
    // An empty name, 32 characters where 31 are accepted below, a forbidden character, an
    // apostrophe at either end, and names that other sheets hold. SHEET3 clashes with Sheet3
    // because case is ignored, and the last entry clashes only because sheet 2 was renamed above.
    const QString refused[] = {"",
                               QString(32, u'x'),
                               "a:b",
                               "a/b",
                               "a\\b",
                               "a?b",
                               "a*b",
                               "a[b",
                               "a]b",
                               "'a",
                               "a'",
                               "SHEET3",
                               QStringLiteral("表格2")};
    for (const QString& name : refused) {
        EXPECT_FALSE(sheet.name_sheet(name)) << name.toStdString();
        EXPECT_FALSE(sheet.error().isEmpty());
    }
    EXPECT_EQ(sheet.workbook().sheet(1).name(), "Sheet1");
    EXPECT_TRUE(sheet.name_sheet(QString(31, u'y')));
    EXPECT_TRUE(sheet.name_sheet("sheet1")) << "its own name in other case";
}

TEST_F(SpreadsheetTest, RangeEndsGivenInAnyOrderAndBadAddressesDropTheRange) {
    ASSERT_TRUE(select("D7", "B3"));
    // The corners D7 and B3 are sorted separately by row and column: rows 3 to 7, columns 2 to 4.
    EXPECT_EQ(sheet.current_range(), (CellRange{3, 2, 7, 4}));
    ASSERT_TRUE(sheet.range_start(u"C2"));
    EXPECT_EQ(sheet.current_range(), (CellRange{2, 3, 2, 3})) << "range_start alone: one cell";
    // A refused end drops the whole selection, C2 included, so the calls that follow have nothing
    // to act on and must fail too.
    EXPECT_FALSE(sheet.range_end(u"A65537"));
    EXPECT_FALSE(sheet.current_range());
    EXPECT_FALSE(sheet.write_range("x"));
    EXPECT_FALSE(sheet.merge_range());
    EXPECT_FALSE(sheet.set_column_width(3));
    EXPECT_FALSE(sheet.range_start(u"IW1"));
    EXPECT_FALSE(sheet.set_font_size(12));
    EXPECT_EQ(text(2, 3), "") << "nothing was written by refused operations";
}

TEST_F(SpreadsheetTest, SelectCellTakesRowAndColumnFromOneAndRefusesCellsOffTheSheet) {
    ASSERT_TRUE(sheet.select_cell(7, 4));
    EXPECT_EQ(sheet.current_range(), (CellRange{7, 4, 7, 4}));
    ASSERT_TRUE(sheet.select_cell(65536, 256));
    EXPECT_EQ(sheet.current_range(), (CellRange{65536, 256, 65536, 256}));
    for (const auto& [row, column] : {std::pair{0, 1}, {1, 0}, {65537, 1}, {1, 257}, {-1, -1}}) {
        // A good cell is selected anew each time, so the missing range afterwards is the work of
        // the refused call and not a leftover from the previous round.
        ASSERT_TRUE(sheet.select_cell(1, 1));
        EXPECT_FALSE(sheet.select_cell(row, column)) << row << "," << column;
        EXPECT_FALSE(sheet.current_range()) << "a refused cell leaves no range to write into";
        EXPECT_FALSE(sheet.write_range("x"));
    }
    // A1 was the last good selection, so a write that still used it would show here.
    EXPECT_EQ(text(1, 1), "");
}

TEST_F(SpreadsheetTest, WriteFillsTheRangeButOnlyTheTopLeftOfAMergedOne) {
    ASSERT_TRUE(select("A1", "B2"));
    ASSERT_TRUE(sheet.write_range("v"));
    for (int r = 1; r <= 2; ++r) {
        for (int c = 1; c <= 2; ++c) EXPECT_EQ(text(r, c), "v") << r << c;
    }
    ASSERT_TRUE(select("D1", "F3"));
    ASSERT_TRUE(sheet.merge_range());
    ASSERT_TRUE(sheet.write_range("merged"));
    // D1 is row 1, column 4. The other cells of D1:F3 stay empty although the write covered the
    // whole range.
    EXPECT_EQ(text(1, 4), "merged");
    EXPECT_EQ(text(1, 5), "");
    EXPECT_EQ(text(3, 6), "");
}

TEST_F(SpreadsheetTest, MergeKeepsTheTopLeftTextAndRefusesOverlaps) {
    ASSERT_TRUE(select("A1", "C1"));
    ASSERT_TRUE(sheet.write_range("t"));
    ASSERT_TRUE(sheet.merge_range());
    EXPECT_EQ(text(1, 1), "t");
    EXPECT_EQ(text(1, 2), "");
    EXPECT_EQ(text(1, 3), "");
    ASSERT_TRUE(sheet.merge_range()) << "the same range again";
    // C1:D2 shares only the cell C1 with the merged A1:C1, and that is enough to refuse it.
    ASSERT_TRUE(select("C1", "D2"));
    EXPECT_FALSE(sheet.merge_range());
    ASSERT_TRUE(select("B2", "B2"));
    EXPECT_TRUE(sheet.merge_range()) << "a single cell is left as it is";
    // Three merges succeeded but one range is listed: the repeated one is not added twice, and the
    // single cell is not recorded.
    const auto merged = sheet.current_sheet().merged_ranges();
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_EQ(merged[0], (CellRange{1, 1, 1, 3}));
}

TEST_F(SpreadsheetTest, TextsAreKeptExactlyAndCutAtTheCellLimit) {
    const QString texts[] = {"12.50", QStringLiteral("2015年3月8日"), " 007 ", "=1+1",
                             QStringLiteral("😀园")};
    // Each text replaces the one before in B2. Spaces and leading zeros stay, and =1+1 remains a
    // text.
    for (const QString& t : texts) {
        ASSERT_TRUE(select("B2", "B2"));
        ASSERT_TRUE(sheet.write_range(t));
        EXPECT_EQ(text(2, 2), t);
    }
    ASSERT_TRUE(sheet.write_range(QString(40000, u'x')));
    EXPECT_EQ(text(2, 2).size(), max_text_length);
    // A cut that would split a surrogate pair drops the whole pair.
    const QString pair = QStringLiteral("😀");
    // One place is left before the limit, but the pair takes two UTF-16 units, so the result ends
    // one short of the limit.
    ASSERT_TRUE(sheet.write_range(QString(max_text_length - 1, u'x') + pair + "tail"));
    EXPECT_EQ(text(2, 2), QString(max_text_length - 1, u'x'));
    ASSERT_TRUE(sheet.write_range(""));
    EXPECT_EQ(text(2, 2), "");
}

TEST_F(SpreadsheetTest, FormatsCombineCellByCellAndKeepTheText) {
    ASSERT_TRUE(select("A1", "B1"));
    ASSERT_TRUE(sheet.write_range("x"));
    ASSERT_TRUE(sheet.set_font_size(30));
    // B1 lies in both selections and must collect the size and the emphasis, while A1 has only the
    // first and C1 only the second.
    ASSERT_TRUE(select("B1", "C1"));
    ASSERT_TRUE(sheet.set_font_emphasis(true));
    ASSERT_TRUE(sheet.set_horizontal_alignment(HorizontalAlignment::centre));
    ASSERT_TRUE(sheet.set_wrap_text(true));
    const Worksheet& ws = sheet.current_sheet();
    // Heights are kept in twentieths of a point: 30 x 20 = 600.
    EXPECT_EQ(ws.style(1, 1).font.height, 600);
    EXPECT_FALSE(ws.style(1, 1).font.bold);
    EXPECT_EQ(ws.style(1, 1).alignment, HorizontalAlignment::general);
    EXPECT_EQ(ws.style(1, 2).font.height, 600);
    EXPECT_TRUE(ws.style(1, 2).font.bold);
    EXPECT_EQ(ws.style(1, 2).alignment, HorizontalAlignment::centre);
    EXPECT_TRUE(ws.style(1, 2).wrap);
    EXPECT_EQ(ws.style(1, 3).font.height, CellFormats::default_font_height);
    EXPECT_TRUE(ws.style(1, 3).font.bold);
    EXPECT_EQ(text(1, 2), "x");
    EXPECT_EQ(text(1, 3), "") << "formatting gives no value";
}

TEST_F(SpreadsheetTest, RefusesSizesBeyondTheFormat) {
    ASSERT_TRUE(select("A1", "A1"));
    EXPECT_FALSE(sheet.set_column_width(255.5));
    EXPECT_FALSE(sheet.set_column_width(-1));
    EXPECT_FALSE(sheet.set_row_height(409.5));
    EXPECT_FALSE(sheet.set_font_size(0));
    EXPECT_FALSE(sheet.set_font_size(410));
    EXPECT_FALSE(sheet.set_horizontal_alignment(static_cast<HorizontalAlignment>(4)));
    // No width, no height and the default style show that the refused calls left nothing behind.
    EXPECT_FALSE(sheet.current_sheet().column_width(1));
    EXPECT_FALSE(sheet.current_sheet().row_height(1));
    EXPECT_EQ(sheet.current_sheet().style(1, 1),
              sheet.workbook().formats().style(CellFormats::default_xf));
    ASSERT_TRUE(sheet.set_column_width(2.5));
    ASSERT_TRUE(sheet.set_row_height(34));
    // Widths are kept in 256ths of a character and heights in twentieths of a point: 2.5 x 256 =
    // 640 and 34 x 20 = 680.
    EXPECT_EQ(sheet.current_sheet().column_width(1), 640);
    EXPECT_EQ(sheet.current_sheet().row_height(1), 680);
}

TEST_F(SpreadsheetTest, PaletteHoldsAtMost56Colours) {
    ASSERT_TRUE(select("A1", "A1"));
    // Colours already in the palette take no entry.
    ASSERT_TRUE(sheet.set_font_colour({0, 0, 0}));
    ASSERT_TRUE(sheet.set_font_colour({255, 0, 0}));
    int accepted = 0;
    // The 60 colours differ in green and none is black or red. All go to the same cell, so a
    // colour keeps its entry even after the cell has taken another: 54 fit and the last 6 are
    // refused.
    for (int k = 1; k <= 60; ++k) {
        if (sheet.set_font_colour({1, static_cast<std::uint8_t>(k), 3})) ++accepted;
    }
    EXPECT_EQ(accepted, 54) << "56 entries, two kept for black and red";
    EXPECT_FALSE(sheet.error().isEmpty());
}

TEST(SpreadsheetSave, MissingDirectoryFailsAndWritesNothing) {
    QTemporaryDir dir;
    Spreadsheet sheet;
    const QString path = dir.filePath("no such dir/a.xls");
    EXPECT_FALSE(sheet.save_workbook_as(path));
    EXPECT_FALSE(sheet.error().isEmpty());
    EXPECT_FALSE(QFile::exists(path));
    // Hidden entries are listed as well, so neither a temporary file nor a newly made directory
    // would go unnoticed.
    EXPECT_TRUE(QDir(dir.path())
                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                    .isEmpty());
}

TEST(SpreadsheetSave, ReplacesAnExistingFileAndLeavesNoTemporaryFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("报表.xls");
    {
        // The inner block destroys the QFile, which flushes and closes it before the save replaces
        // the file.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old content");
    }
    Spreadsheet sheet;
    ASSERT_TRUE(sheet.save_workbook_as(path)) << sheet.error().toStdString();
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    // These eight bytes are the signature that opens every compound file, the container of the xls
    // format. Its length must also be a whole number of 512-byte sectors.
    EXPECT_TRUE(bytes.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"));
    EXPECT_EQ(bytes.size() % 512, 0);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

}  // namespace
}  // namespace inspection::xls
