/*
 * Fills pages from the top down, with y_ as the one position that drawing moves on. Each block
 * first asks need() for the height it must have, which may turn the page, then draws at y_ and
 * adds its height. Tables are cut between rows and drawn piece by piece, every piece under the
 * full header.
 */
#include "common/inspection_report/page_flow.h"

#include <algorithm>
#include <utility>

namespace inspection::inspection_report {

namespace {

constexpr double heading_points = 12;
constexpr double heading_above_mm = 3;
constexpr double heading_below_mm = 1;
constexpr double line_spacing = 1.4;
// The fewest rows of a table that stand on a page, where the table has as many.
constexpr std::size_t least_table_rows = 3;

// The height of all header rows together, as what remains without the rows: 50 mm with 8 rows of 5
// mm leaves 10. The layout must be that of this whole table, not of a piece.
double header_mm(const DrawnTable& drawn, const TableLayout& layout) {
    return layout.height - layout.row_mm * static_cast<double>(drawn.rows.size());
}

// The height of the table's header with so many of its rows.
double height_with_rows(const DrawnTable& drawn, const TableLayout& layout, std::size_t rows) {
    return header_mm(drawn, layout) + layout.row_mm * static_cast<double>(rows);
}

// The rows from first to end of the table under its header, laid out as the whole table is.
std::pair<DrawnTable, TableLayout> rows_between(const DrawnTable& drawn, const TableLayout& layout,
                                                std::size_t first, std::size_t end) {
    DrawnTable shown = drawn;
    shown.rows.assign(drawn.rows.begin() + static_cast<std::ptrdiff_t>(first),
                      drawn.rows.begin() + static_cast<std::ptrdiff_t>(end));
    // Only the piece that holds the table's last row may set it as the total.
    shown.last_row_is_total = drawn.last_row_is_total && end == drawn.rows.size();
    TableLayout shown_layout = layout;
    shown_layout.height = height_with_rows(drawn, layout, end - first);
    return {std::move(shown), std::move(shown_layout)};
}

}  // namespace

// A fresh page has 297 - 15 - 15 = 267 mm.
double PageFlow::room() const { return page_height_mm - margin_mm - y_; }

void PageFlow::need(double mm) {
    if (mm > room()) next_page();
}

void PageFlow::next_page() {
    // Before newPage(), since the page number is drawn on the page that is being left.
    finish_page();
    writer_.newPage();
    y_ = margin_mm;
}

void PageFlow::paragraph(const QString& text, double points, int flags, bool bold) {
    const double height = canvas_.line_height(points) * line_spacing;
    need(height);
    canvas_.text(canvas_.rect(margin_mm, y_, content_mm, height), text, points,
                 flags | Qt::AlignVCenter, bold);
    y_ += height;
}

void PageFlow::heading(const QString& text, double following_mm) {
    // Adds up just what the calls below use, so that paragraph() finds its room and does not turn
    // the page itself.
    need(heading_above_mm + canvas_.line_height(heading_points) * line_spacing + heading_below_mm +
         following_mm);
    advance(heading_above_mm);
    paragraph(text, heading_points, Qt::AlignLeft, true);
    advance(heading_below_mm);
}

TableLayout PageFlow::lay_out(const DrawnTable& drawn) const {
    return lay_out_table(canvas_, drawn, content_mm);
}

double PageFlow::table_start_mm(const DrawnTable& drawn, const TableLayout& layout) const {
    return height_with_rows(drawn, layout, std::min(drawn.rows.size(), least_table_rows));
}

void PageFlow::table(const DrawnTable& drawn, const TableLayout& layout) {
    const std::size_t rows = drawn.rows.size();
    std::size_t first = 0;
    // Runs at least once, so a table without rows still shows its header.
    do {
        need(height_with_rows(drawn, layout, std::min(rows - first, least_table_rows)));
        // Rows that fit exactly are not lost to rounding.
        const auto fitting =
            static_cast<std::size_t>((room() - header_mm(drawn, layout)) / layout.row_mm + 1e-6);
        // At least one row is taken each time, or the loop would not end.
        std::size_t end = std::min(rows, first + std::max<std::size_t>(1, fitting));
        // The rows left over, if any, are a few at least.
        if (end < rows && rows - end < least_table_rows && rows - first > 2 * least_table_rows) {
            // With 10 rows left and room for 8, only 2 would go over; instead 7 stay and 3 follow.
            end = rows - least_table_rows;
        }
        const auto [shown, shown_layout] = rows_between(drawn, layout, first, end);
        draw_table(canvas_, margin_mm, y_, shown, shown_layout);
        y_ += shown_layout.height + 2;
        if (end < rows) next_page();
        first = end;
    } while (first < rows);
}

void PageFlow::chart(const BarChart& chart, double height, double least_height) {
    need(least_height);
    // Asked for 60 mm with 52 left, the chart is drawn 52 high.
    const double drawn = std::min(height, room());
    draw_bar_chart(canvas_, margin_mm, y_, content_mm, drawn, chart);
    y_ += drawn + 2;
}

// Called once for each page. The number stands in the bottom margin, 4 mm below the content, and
// leaves y_ alone.
void PageFlow::finish_page() {
    ++page_;
    canvas_.text(canvas_.rect(margin_mm, page_height_mm - margin_mm + 4, content_mm, 6),
                 QStringLiteral("第 %1 页").arg(page_), 8, Qt::AlignHCenter | Qt::AlignVCenter);
}

}  // namespace inspection::inspection_report
