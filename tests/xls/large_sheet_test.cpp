#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "common/xls/workbook.h"
#include "workbook_probe.h"

namespace inspection::xls {
namespace {

constexpr int rows = 65000;
constexpr int columns = 50;

// A text of a given length mixing ASCII and Chinese, different for every seed.
QString long_text(int seed, int length) {
    QString text(length, Qt::Uninitialized);
    for (int i = 0; i < length; ++i) {
        text[i] = (i + seed) % 3 == 0 ? QChar(0x4E00 + (i * 31 + seed) % 20000)
                                      : QChar(u'a' + (i + seed) % 26);
    }
    return text;
}

// The text written into a cell of the large sheet: numbers, repeated flags, empty cells,
// Chinese names, Latin-1 and surrogate pairs, every 4,999th cell a long text crossing
// CONTINUE records and every 99,991st one longer than a cell holds.
QString cell_text(int row, int column) {
    const int n = (row - 1) * columns + (column - 1);
    if (n % 99991 == 0) return long_text(n, max_text_length + 1000);
    if (n % 4999 == 0) return long_text(n, 2000 + n % 15000);
    switch (column % 5) {
        case 0:
            return QString::number(n);
        case 1:
            return row % 3 == 0 ? QStringLiteral("1") : QString();
        case 2:
            return QStringLiteral("第%1幼儿园").arg(n);
        case 3:
            return QStringLiteral("%1.%2").arg(row).arg(column, 2, 10, QChar(u'0'));
        default:
            return n % 7 == 0 ? QStringLiteral("😀%1").arg(n) : QStringLiteral("×%1").arg(n);
    }
}

// The largest report sheet, 65,000 rows of 50 text cells: a file past the DIFAT boundary, read
// back cell for cell by xlrd and by LibreOffice.
class LargeSheetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new QTemporaryDir;
        Workbook book;
        ASSERT_TRUE(book.add_sheet(QStringLiteral("表格1")));
        expected = new std::vector<QStringList>;
        for (int r = 1; r <= rows; ++r) {
            QStringList row;
            for (int c = 1; c <= columns; ++c) {
                const QString text = cell_text(r, c);
                ASSERT_TRUE(book.sheet(1).write(r, c, text));
                row << text.left(max_text_length);
            }
            expected->push_back(row);
        }
        ASSERT_TRUE(book.save(workbook_path())) << book.error().toStdString();
        probe::write_expected_rows(dir->filePath("expected.jsonl"), *expected);
    }
    static void TearDownTestSuite() {
        delete expected;
        delete dir;
    }
    static QString workbook_path() { return dir->filePath(QStringLiteral("大表.xls")); }

    static QTemporaryDir* dir;
    static std::vector<QStringList>* expected;
};

QTemporaryDir* LargeSheetTest::dir = nullptr;
std::vector<QStringList>* LargeSheetTest::expected = nullptr;

TEST_F(LargeSheetTest, NeedsDifatSectors) {
    QFile file(workbook_path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_GT(file.size(), 109LL * 128 * 512);
    const QByteArray header = file.read(512);
    EXPECT_NE(header.mid(0x48, 4), QByteArray(4, '\0')) << "DIFAT sector count";
}

TEST_F(LargeSheetTest, XlrdReadsEveryCell) {
    const probe::Run result =
        probe::run_probe({"compare", workbook_path(), dir->filePath("expected.jsonl"), "0"});
    EXPECT_EQ(result.exit_code, 0) << result.output.toStdString();
    int non_empty = 0;
    for (const QStringList& row : *expected) {
        for (const QString& text : row) non_empty += text.isEmpty() ? 0 : 1;
    }
    EXPECT_EQ(result.output.trimmed(), QStringLiteral("cells %1").arg(non_empty));
}

TEST_F(LargeSheetTest, LibreOfficeOpensItAndItsCsvHoldsTheCells) {
    const QString csv = probe::convert_with_libreoffice(workbook_path(), "csv", dir->path());
    ASSERT_FALSE(csv.isEmpty());
    const std::vector<QStringList> read = probe::read_csv(csv);
    ASSERT_EQ(read.size(), expected->size());
    int differing = 0;
    for (std::size_t r = 0; r < read.size(); ++r) {
        if (read[r] != (*expected)[r] && ++differing <= 3) {
            ADD_FAILURE() << "row " << r << ": " << read[r].join(',').left(200).toStdString();
        }
    }
    EXPECT_EQ(differing, 0);
}

// Printing all of it takes LibreOffice minutes (over 10,000 pages); the first page shows that it
// lays the sheet out.
TEST_F(LargeSheetTest, LibreOfficePrintsItsFirstPageToPdf) {
    const QString pdf = probe::convert_with_libreoffice(workbook_path(), "pdf", dir->path(), "1");
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_EQ(probe::pdf_page_count(pdf), 1);
    const QString text = probe::pdf_text(pdf);
    for (int row = 1; row <= 20; ++row) {
        EXPECT_TRUE(text.contains(cell_text(row, 2))) << row;
    }
}

}  // namespace
}  // namespace inspection::xls
