/*
 * Saves workbooks as xls files and has a separate probe read them, so that a writing mistake
 * cannot be hidden by the same mistake in reading. Tests that care only about texts go through
 * expect_texts, which puts the expected rows in a file beside the workbook and lets the probe
 * compare the two. The others call probe::describe and check the merges, formats, sizes and
 * numbers it returns, along with its list of problems, which must be empty. The workbooks are
 * built either through Spreadsheet and its selection or directly on a Workbook and its sheets.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/xls/spreadsheet.h"
#include "common/xls/workbook.h"
#include "workbook_probe.h"

namespace inspection::xls {
namespace {

constexpr Rgb title_blue{41, 115, 164};

// Writes workbooks into a temporary directory and reads them back.
class WorkbookFileTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }

    // The sheet's texts, read back by xlrd, must be exactly rows.
    void expect_texts(Workbook& book, const std::vector<QStringList>& rows, const QString& name) {
        // A failed ASSERT returns from this helper only; the calling test carries on with its next
        // step. The name keeps the files of different cases apart, so it has to be unique within a
        // test.
        ASSERT_TRUE(book.save(path(name + ".xls"))) << book.error().toStdString();
        probe::write_expected_rows(path(name + ".jsonl"), rows);
        const probe::Run result =
            probe::run_probe({"compare", path(name + ".xls"), path(name + ".jsonl"), "0"});
        EXPECT_EQ(result.exit_code, 0) << name.toStdString() << ": " << result.output.toStdString();
    }

    QTemporaryDir dir;
};

TEST_F(WorkbookFileTest, EveryOperationReadsBackThroughXlrd) {
    Spreadsheet s;
    // ASSERT needs a function that returns void, hence no result here. A failure leaves the lambda
    // but not the test.
    const auto select = [&](const char* a, const char* b) {
        ASSERT_TRUE(s.range_start(QString::fromLatin1(a)) && s.range_end(QString::fromLatin1(b)));
    };
    ASSERT_TRUE(s.name_sheet(QStringLiteral("报表")));
    ASSERT_TRUE(s.select_sheet(2) && s.name_sheet("Second"));
    // The last cell a sheet can have, row 65,536 and column 256, is written on a sheet that holds
    // nothing else.
    select("IV65536", "IV65536");
    ASSERT_TRUE(s.write_range(QStringLiteral("最后一格")));
    ASSERT_TRUE(s.select_sheet(3) && s.name_sheet(QStringLiteral("第三")));
    ASSERT_TRUE(s.select_sheet(1));
    select("A1", "E1");
    // The merge comes before the write, so the title lands in A1 alone, while the formats set next
    // still go to all five cells.
    ASSERT_TRUE(s.merge_range() && s.set_row_height(40) && s.write_range(QStringLiteral("标题")));
    ASSERT_TRUE(s.set_font_size(30) && s.set_font_colour(title_blue) && s.set_font_emphasis(true) &&
                s.set_horizontal_alignment(HorizontalAlignment::centre));
    const QString texts[] = {"12.50", QStringLiteral("2015年3月8日"), QStringLiteral("😀 ×é"), "0"};
    for (int k = 0; k < 4; ++k) {
        // Without a range_end the selection is a single cell: B3, C3, D3 and E3 in turn.
        ASSERT_TRUE(s.range_start(column_letters(2 + k) + "3"));
        ASSERT_TRUE(s.write_range(texts[k]));
    }
    select("A4", "A6");
    ASSERT_TRUE(s.merge_range() && s.write_range(QStringLiteral("县市区")) &&
                s.set_wrap_text(true));
    select("A1", "B1");
    ASSERT_TRUE(s.set_column_width(5));
    select("C9", "C9");
    ASSERT_TRUE(s.set_column_width(2.5));
    select("AX2", "AX2");
    ASSERT_TRUE(s.set_column_width(8));
    // Row 7 gets a height but no text, so the height has to reach the file without any written
    // cell to carry it.
    select("D7", "D7");
    ASSERT_TRUE(s.set_row_height(34));
    ASSERT_TRUE(s.save_workbook_as(path("all.xls"))) << s.error().toStdString();

    const auto book = probe::describe(path("all.xls"));
    ASSERT_TRUE(book);
    EXPECT_TRUE(book->problems.isEmpty()) << book->problems.join('\n').toStdString();
    ASSERT_EQ(book->sheets.size(), 3u);
    EXPECT_EQ(book->sheets[0].name, QStringLiteral("报表"));
    EXPECT_EQ(book->sheets[1].name, "Second");
    EXPECT_EQ(book->sheets[2].name, QStringLiteral("第三"));
    EXPECT_EQ(book->sheets[1].text(65536, 256), QStringLiteral("最后一格"));
    EXPECT_TRUE(book->sheets[2].cells.empty());

    const probe::Sheet& first = book->sheets[0];
    EXPECT_EQ(first.text(1, 1), QStringLiteral("标题"));
    for (int k = 0; k < 4; ++k) EXPECT_EQ(first.text(3, 2 + k), texts[k]);
    EXPECT_EQ(first.text(4, 1), QStringLiteral("县市区"));
    // Vector equality also fixes the order: the ranges come back in the order in which they were
    // merged.
    const std::vector<CellRange> merged{{1, 1, 1, 5}, {4, 1, 6, 1}};
    EXPECT_EQ(first.merged, merged);

    const probe::Format title = book->format(first, 1, 1);
    // 30 points are 600 twentieths. In the file a weight of 700 means bold and 400 normal, and the
    // horizontal code 2 means centred.
    EXPECT_EQ(title.font_height, 600);
    EXPECT_EQ(title.weight, 700);
    EXPECT_TRUE(title.bold);
    EXPECT_EQ(title.colour, title_blue);
    EXPECT_EQ(title.horizontal, 2);
    EXPECT_FALSE(title.wrap);
    EXPECT_EQ(book->format(first, 1, 5).font_height, 600) << "the whole range is formatted";
    const probe::Format wrapped = book->format(first, 4, 1);
    EXPECT_TRUE(wrapped.wrap);
    EXPECT_EQ(wrapped.horizontal, 0);
    const probe::Format plain = book->format(first, 3, 2);
    // A cell that was only written to has the default font: 240 twentieths, or 12 points, and no
    // colour of its own.
    EXPECT_EQ(plain.font_height, 240);
    EXPECT_EQ(plain.weight, 400);
    EXPECT_FALSE(plain.colour);
    EXPECT_EQ(plain.font_name, QStringLiteral("宋体"));
    EXPECT_FALSE(plain.wrap);

    // The maps must be equal, so a width for any other column fails too. In 256ths of a character,
    // A and B have 5 x 256 = 1280, C has 640 and AX, column 50, has 8 x 256 = 2048.
    const std::map<int, int> widths{{1, 1280}, {2, 1280}, {3, 640}, {50, 2048}};
    EXPECT_EQ(first.column_widths, widths);
    // Each entry pairs the height in twentieths of a point with a flag that is true where the
    // height was set by hand: 40 x 20 = 800 for row 1 and 34 x 20 = 680 for row 7.
    EXPECT_EQ(first.row_heights.at(1), std::make_pair(800, true));
    EXPECT_EQ(first.row_heights.at(7), std::make_pair(680, true));
    EXPECT_FALSE(first.row_heights.at(3).second) << "rows with cells keep the default height";
    EXPECT_EQ(first.default_row_height, 285);
}

TEST_F(WorkbookFileTest, EachHorizontalAlignmentReadsBackAsItsFileCode) {
    // The codes 3, 1, 2 and 0 each differ from the column, 1 to 4, in which they are found, so a
    // column number cannot pass for a code.
    const std::pair<HorizontalAlignment, int> cases[] = {{HorizontalAlignment::right, 3},
                                                         {HorizontalAlignment::left, 1},
                                                         {HorizontalAlignment::centre, 2},
                                                         {HorizontalAlignment::general, 0}};
    Spreadsheet s;
    // Each cell is first aligned right, so that general has an alignment to undo.
    for (int k = 0; k < 4; ++k) {
        ASSERT_TRUE(s.select_cell(1, k + 1) && s.write_range("x") &&
                    s.set_horizontal_alignment(HorizontalAlignment::right) &&
                    s.set_horizontal_alignment(cases[k].first));
    }
    ASSERT_TRUE(s.save_workbook_as(path("aligned.xls"))) << s.error().toStdString();
    const auto book = probe::describe(path("aligned.xls"));
    ASSERT_TRUE(book);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(book->format(book->sheets[0], 1, k + 1).horizontal, cases[k].second) << k;
    }
}

// Places the second string of the table at given distances from the end of the SST record and
// checks that every split the CONTINUE records need reads back.
TEST_F(WorkbookFileTest, SharedStringsSplitCorrectlyAtRecordBoundaries) {
    // The SST record holds 8,224 bytes: 8 of counts, then each string's 3-byte header and its
    // characters (1 byte each when all fit, else 2).
    const QString chinese = QString(3000, QChar(0x56ED));  // 园
    const QString pair = QStringLiteral("😀");
    struct Case {
        QString name;
        QStringList strings;
    };
    std::vector<Case> cases;
    // 8,224 - 8 - 3 leaves 8,213 bytes, so the first string ends exactly gap bytes before the end
    // of the record. With 0 the next string starts in a CONTINUE record, 1 and 2 are too few for
    // its header, 3 holds the header alone, 4 adds half a two-byte character, and 5 and 6 have
    // room for one character.
    for (int gap = 0; gap <= 6; ++gap) {
        const QString first(8213 - gap, u'a');
        cases.push_back({QStringLiteral("utf16_after_%1").arg(gap), {first, chinese}});
        // 9,000 one-byte characters are more than a whole record, so this string has to be split
        // again further on.
        cases.push_back({QStringLiteral("latin_after_%1").arg(gap), {first, QString(9000, u'b')}});
        // With a gap of 5 or 6 only the first half of the pair would fit behind the header, so the
        // pair has to move on whole.
        cases.push_back(
            {QStringLiteral("pair_after_%1").arg(gap), {first, pair + chinese.left(100)}});
        cases.push_back(
            {QStringLiteral("one_char_after_%1").arg(gap), {first, QStringLiteral("园")}});
    }
    // A UTF-16 string fills the first record with 4,106 characters; a surrogate pair there
    // must not be split.
    cases.push_back({"pair_at_split", {QString(4105, QChar(0x56ED)) + pair + "end"}});
    // 4,104 characters and the two halves of the pair make 4,106, which just fills the record. In
    // the case above, with 4,105, the halves would fall on either side of its end.
    cases.push_back({"pair_before_split", {QString(4104, QChar(0x56ED)) + pair + "end"}});
    // 32,767 two-byte characters take 65,534 bytes and run through several CONTINUE records. The
    // strings after it show that the reader is still in step.
    cases.push_back({"longest_utf16", {QString(32767, QChar(0x4E2D)), "x", chinese}});
    // 0xE9 fits in one byte, so this string takes the one-byte form although it is not ASCII.
    cases.push_back({"longest_latin", {QString(32767, QChar(0xE9)), "y", chinese}});
    QStringList many;
    // The number at the end makes all 20,000 strings distinct, so none can share a table entry.
    // Every third is Chinese, which keeps switching the table between two-byte and one-byte
    // strings.
    for (int i = 0; i < 20000; ++i) {
        many << (i % 3 ? QString(i % 97, u'x') + QString::number(i)
                       : QString(i % 89 + 1, QChar(0x4E00 + i % 500)) + QString::number(i));
    }
    cases.push_back({"many", many});

    for (const Case& c : cases) {
        // Each case gets a new workbook, because the distances worked out above hold only when its
        // first string also opens the table.
        Workbook book;
        ASSERT_TRUE(book.add_sheet("s"));
        std::vector<QStringList> rows;
        for (int i = 0; i < c.strings.size(); ++i) {
            ASSERT_TRUE(book.sheet(1).write(i + 1, 1, c.strings[i]));
            rows.push_back({c.strings[i]});
        }
        expect_texts(book, rows, c.name);
    }
}

TEST_F(WorkbookFileTest, MoreMergedRangesThanOneRecordHolds) {
    Workbook book;
    ASSERT_TRUE(book.add_sheet("s"));
    std::vector<CellRange> expected;
    for (int row = 1; row <= 2100; ++row) {
        // Each range has a row to itself, so none overlap, and is two to four columns wide: row 1
        // gives columns 2 to 4. At 8 bytes a range, 2,100 of them take 16,800 bytes, more than two
        // records of 8,224 can hold.
        const CellRange range{row, 1 + row % 7, row, 2 + row % 7 + row % 3};
        ASSERT_TRUE(book.sheet(1).merge(range));
        expected.push_back(range);
    }
    ASSERT_TRUE(book.save(path("merges.xls")));
    const auto read = probe::describe(path("merges.xls"));
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->problems.isEmpty()) << read->problems.join('\n').toStdString();
    EXPECT_EQ(read->sheets[0].merged, expected);
}

TEST_F(WorkbookFileTest, OverwrittenTextsLeaveTheStringTable) {
    Workbook book;
    ASSERT_TRUE(book.add_sheet("s"));
    Worksheet& sheet = book.sheet(1);
    ASSERT_TRUE(sheet.write(1, 1, u"first") && sheet.write(1, 1, u"second"));
    ASSERT_TRUE(sheet.write(1, 2, u"kept") && sheet.write(1, 3, u"gone") && sheet.write(1, 3, u""));
    // The string first comes back after its only cell had lost it, and is then replaced again.
    // Meanwhile kept gains a second cell, so the table must end with second and kept alone.
    ASSERT_TRUE(sheet.write(2, 1, u"first"));
    ASSERT_TRUE(sheet.write(2, 1, u"kept"));
    // The probe reports strings that no cell shows.
    expect_texts(book, {{"second", "kept"}, {"kept"}}, "overwritten");
}

// A number cell is read as a number, whatever text or number the cell held before, and keeps
// its format; a text written over it, or a merge over it, leaves no number behind.
TEST_F(WorkbookFileTest, NumberCellsReadBackAsNumbersWithTheirValues) {
    Workbook book;
    ASSERT_TRUE(book.add_sheet("s"));
    Worksheet& sheet = book.sheet(1);
    // 1e15 + 1 is below 2^53 and therefore exact in a double, so the values can be compared for
    // equality after the round trip.
    const double values[] = {0, 1203072, -68092, 5.7, -0.1, 1e15 + 1, 123456789012.5};
    for (int k = 0; k < static_cast<int>(std::size(values)); ++k) {
        ASSERT_TRUE(sheet.write(1, k + 1, u"text first"));
        // The cell passes from text to one number and then to another, and only the last value may
        // be read back.
        ASSERT_TRUE(sheet.write_number(1, k + 1, -1));
        ASSERT_TRUE(sheet.write_number(1, k + 1, values[k]));
    }
    // Only bold carries a value here. The cell is B1, whose number must survive the change of
    // format.
    ASSERT_TRUE(sheet.restyle({1, 2, 1, 2}, {.font_height = std::nullopt,
                                             .bold = true,
                                             .colour = std::nullopt,
                                             .alignment = std::nullopt,
                                             .wrap = std::nullopt}));
    ASSERT_TRUE(sheet.write_number(2, 1, 7) && sheet.write(2, 1, u"后来的文字"));
    // B3 disappears under the merge that starts at A3, and its 9 must go with it.
    ASSERT_TRUE(sheet.write_number(3, 2, 9) && sheet.merge({3, 1, 3, 2}));
    EXPECT_FALSE(sheet.write_number(65537, 1, 1));
    EXPECT_FALSE(sheet.write_number(1, 257, 1));
    EXPECT_EQ(sheet.number(1, 3), -68092);
    EXPECT_EQ(sheet.number(2, 1), std::nullopt);
    // A number cell reports no text, just as the overwritten cell above reports no number.
    EXPECT_EQ(sheet.text(1, 3), QString());
    ASSERT_TRUE(book.save(path("numbers.xls")));

    const auto read = probe::describe(path("numbers.xls"));
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->problems.isEmpty()) << read->problems.join('\n').toStdString();
    const probe::Sheet& back = read->sheets.at(0);
    for (int k = 0; k < static_cast<int>(std::size(values)); ++k) {
        EXPECT_EQ(back.number(1, k + 1), values[k]) << "column " << k + 1;
        EXPECT_EQ(back.text(1, k + 1), QString()) << "column " << k + 1;
    }
    EXPECT_TRUE(read->format(back, 1, 2).bold);
    EXPECT_EQ(back.number(2, 1), std::nullopt);
    EXPECT_EQ(back.text(2, 1), QStringLiteral("后来的文字"));
    EXPECT_EQ(back.number(3, 2), std::nullopt);
}

TEST_F(WorkbookFileTest, RefusedWritesPastTheLimitsLeaveAValidFile) {
    Workbook book;
    ASSERT_TRUE(book.add_sheet("s"));
    Worksheet& sheet = book.sheet(1);
    EXPECT_FALSE(sheet.write(65537, 1, u"x"));
    EXPECT_FALSE(sheet.write(1, 257, u"x"));
    EXPECT_FALSE(sheet.write(0, 1, u"x"));
    EXPECT_FALSE(sheet.write(1, 0, u"x"));
    // This range starts on the last row and ends one past it. It is refused as a whole, not cut to
    // the part that fits, and the column range below is treated alike.
    EXPECT_FALSE(sheet.merge({65536, 1, 65537, 2}));
    EXPECT_FALSE(sheet.set_row_height({65537, 1, 65537, 1}, 400));
    EXPECT_FALSE(sheet.set_column_width({1, 256, 1, 257}, 400));
    EXPECT_FALSE(sheet.restyle({1, 1, 1, 257}, StyleChange{}));
    ASSERT_TRUE(sheet.write(3, 2, u"ok"));
    // Rows 1 and 2 are empty and B3 holds the only text, so anything a refused write had left
    // behind would make the comparison fail.
    expect_texts(book, {{}, {}, {"", "ok"}}, "limits");
}

TEST_F(WorkbookFileTest, WorkbookWithoutSheetsIsRefusedAndEmptySheetsAreValid) {
    Workbook none;
    // A workbook without sheets yields no bytes and sets an error, and save must then create no
    // file at all. One sheet, even an empty one, is enough for a valid file.
    EXPECT_TRUE(none.file_bytes().isEmpty());
    EXPECT_FALSE(none.error().isEmpty());
    EXPECT_FALSE(none.save(path("none.xls")));
    EXPECT_FALSE(QFile::exists(path("none.xls")));

    Workbook empty;
    ASSERT_TRUE(empty.add_sheet(QStringLiteral("空")));
    ASSERT_TRUE(empty.save(path("empty.xls")));
    const auto read = probe::describe(path("empty.xls"));
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->problems.isEmpty()) << read->problems.join('\n').toStdString();
    ASSERT_EQ(read->sheets.size(), 1u);
    EXPECT_TRUE(read->sheets[0].cells.empty());
}

}  // namespace
}  // namespace inspection::xls
