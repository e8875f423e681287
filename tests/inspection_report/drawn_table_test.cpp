// How a table of the report is set in the width it has: the padding gives way first, then one
// header after another goes onto two lines, then the type gets smaller.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QPdfWriter>

#include <numeric>
#include <set>
#include <tuple>

#include "common/inspection_report/drawn_table.h"
#include "common/inspection_report/page_flow.h"

namespace inspection::inspection_report {
namespace {

// A name column, then five columns of one-digit figures under headers far wider than them.
DrawnTable narrow_figures_table() {
    DrawnTable table;
    table.headers = {QStringLiteral("区县")};
    table.rows = {{QStringLiteral("甲区")}, {QStringLiteral("全市")}};
    for (int c = 1; c <= 5; ++c) {
        table.headers << QStringLiteral("二〇二五年");
        for (QStringList& row : table.rows) row << QString::number(c);
    }
    table.groups = QStringList(table.headers.size(), QString());
    table.last_row_is_total = true;
    return table;
}

int broken_headers(const TableLayout& layout) {
    return static_cast<int>(std::count_if(layout.headers.begin(), layout.headers.end(),
                                          [](const QString& h) { return h.contains('\n'); }));
}

TEST(DrawnTableTest, BreaksOnlyTheHeadersTheWidthTakesAndSmallerTypeOnlyAfterAll) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(dots_per_inch);
    QPainter painter(&writer);
    const PageCanvas canvas(painter, dots_per_inch / 25.4);
    const DrawnTable table = narrow_figures_table();

    std::tuple<double, int> previous{-table.points, 0};
    std::set<int> broken_in_full_type;
    bool padding_gave_way_alone = false;
    for (double width = 120; width >= 15; width -= 0.5) {
        SCOPED_TRACE(width);
        const TableLayout layout = lay_out_table(canvas, table, width);
        const int broken = broken_headers(layout);
        const double used = std::accumulate(layout.widths.begin(), layout.widths.end(), 0.0);
        if (layout.points > 4) {
            EXPECT_LE(used, width + 1e-6);
        }
        // Narrower, the table breaks more headers in the same type, or takes smaller type.
        const std::tuple<double, int> now{-layout.points, broken};
        EXPECT_GE(now, previous);
        previous = now;
        if (layout.points == table.points) broken_in_full_type.insert(broken);
        if (broken == 0 && layout.padding_mm < 1.5) padding_gave_way_alone = true;
        EXPECT_EQ(layout.headers.front(), QStringLiteral("区县")) << "two characters stay";
    }
    EXPECT_EQ(lay_out_table(canvas, table, 120).padding_mm, 1.5);
    EXPECT_TRUE(padding_gave_way_alone);
    EXPECT_EQ(broken_in_full_type, (std::set<int>{0, 1, 2, 3, 4, 5}))
        << "one header after another, not all at once";
    EXPECT_LT(lay_out_table(canvas, table, 15).points, table.points)
        << "at the narrowest the type is smaller";
}

}  // namespace
}  // namespace inspection::inspection_report
