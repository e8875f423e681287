// The report's pages as the flow fills them: a table the rest of a page does not hold goes on over
// the next pages at row boundaries, its header repeated on each.
#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <numeric>

#include "common/inspection_report/page_flow.h"
#include "support/pdf_text.h"

namespace inspection::inspection_report {
namespace {

// A table of two columns and its rows "第1行" … with their numbers, the last a total.
DrawnTable numbered_table(int rows) {
    DrawnTable table;
    table.headers = {QStringLiteral("区县"), QStringLiteral("幼儿数")};
    table.groups = {QString(), QString()};
    for (int n = 1; n <= rows; ++n) {
        table.rows.push_back({QStringLiteral("第%1行").arg(n), QString::number(1000 + n)});
    }
    table.last_row_is_total = true;
    return table;
}

// The table drawn into a PDF after above_mm of the first page's room is taken.
void write_table(const QString& path, double above_mm, const DrawnTable& table) {
    QPdfWriter writer(path);
    writer.setResolution(dots_per_inch);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    QPainter painter(&writer);
    PageFlow flow(writer, painter);
    flow.advance(above_mm);
    flow.table(table, flow.lay_out(table));
    flow.finish_page();
}

// Per page, whether it shows the header, and the numbers of the rows it shows.
struct PageRows {
    bool header = false;
    std::vector<int> rows;
};

std::vector<PageRows> rows_per_page(const QString& pdf) {
    static const QRegularExpression row(QStringLiteral("^\\s*第(\\d+)行\\s+(\\d+)\\s*$"));
    int pages = 0;
    for (const test_support::PdfWord& word : test_support::pdf_words(pdf)) {
        pages = std::max(pages, word.page);
    }
    std::vector<PageRows> shown;
    for (int page = 1; page <= pages; ++page) {
        PageRows rows;
        for (const QString& line : test_support::pdf_layout_text(pdf, page).split('\n')) {
            if (line.contains(QRegularExpression(QStringLiteral("^\\s*区县\\s+幼儿数\\s*$")))) {
                rows.header = true;
            }
            const QRegularExpressionMatch match = row.match(line);
            if (!match.hasMatch()) continue;
            rows.rows.push_back(match.captured(1).toInt());
            EXPECT_EQ(match.captured(2).toInt(), 1000 + rows.rows.back()) << line.toStdString();
        }
        shown.push_back(rows);
    }
    return shown;
}

TEST(PageFlowTest, ATableGoesOnAtRowBoundariesUnderItsHeaderOnTheNextPage) {
    struct Case {
        const char* what;
        double above_mm;  // taken of the first page's 267 mm
        int rows;         // of 6 mm each under a header of 7 mm
        int pages;
        int first_page_rows_at_least;
    };
    const Case cases[] = {
        {"room for the whole table", 0, 30, 1, 30}, {"room for some of its rows", 200, 30, 2, 3},
        {"no room for a few rows", 250, 30, 2, 0},  {"longer than a page", 0, 100, 3, 30},
        {"a few rows left over", 0, 45, 2, 30},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("表.pdf"));
        write_table(pdf, test.above_mm, numbered_table(test.rows));

        const std::vector<PageRows> pages = rows_per_page(pdf);

        ASSERT_EQ(pages.size(), std::size_t(test.pages));
        std::vector<int> all;
        for (std::size_t page = 0; page < pages.size(); ++page) {
            const PageRows& shown = pages[page];
            if (shown.rows.empty()) continue;
            EXPECT_TRUE(shown.header) << "page " << page + 1;
            EXPECT_GE(shown.rows.size(), 3u) << "page " << page + 1;
            all.insert(all.end(), shown.rows.begin(), shown.rows.end());
        }
        EXPECT_GE(pages.front().rows.size(), std::size_t(test.first_page_rows_at_least));
        std::vector<int> expected(static_cast<std::size_t>(test.rows));
        std::iota(expected.begin(), expected.end(), 1);
        EXPECT_EQ(all, expected) << "every row once, in order";
    }
}

}  // namespace
}  // namespace inspection::inspection_report
