#pragma once

#include <QPainter>
#include <QPdfWriter>
#include <QString>

#include "common/inspection_report/bar_chart.h"
#include "common/inspection_report/drawn_table.h"
#include "common/inspection_report/page_canvas.h"

namespace inspection::inspection_report {

// The report's A4 pages, portrait, and their margin, in millimetres; its resolution.
inline constexpr int dots_per_inch = 300;
inline constexpr double page_width_mm = 210;
inline constexpr double page_height_mm = 297;
inline constexpr double margin_mm = 15;
inline constexpr double content_mm = page_width_mm - 2 * margin_mm;

// The pages, filled from the top down; a block that does not fit below what stands on a page
// begins the next one, but for a table, which goes on there at a row boundary, and a chart, which
// may be drawn lower to stay on the page.
class PageFlow {
public:
    PageFlow(QPdfWriter& writer, QPainter& painter)
        : writer_(writer), canvas_(painter, dots_per_inch / 25.4) {}

    void advance(double mm) { y_ += mm; }

    // Begins the next page unless mm more fit on this one.
    void need(double mm);

    void paragraph(const QString& text, double points, int flags = Qt::AlignLeft,
                   bool bold = false);
    // A section's heading, kept on one page with the first following_mm of the section.
    void heading(const QString& text, double following_mm);

    TableLayout lay_out(const DrawnTable& drawn) const;
    // What of the table must stand on the page it begins on: its header and its first rows.
    double table_start_mm(const DrawnTable& drawn, const TableLayout& layout) const;
    // The table from here on; where the page does not hold it, the rest of its rows continue on
    // the next page under its header again, a few rows at least on either page.
    void table(const DrawnTable& drawn, const TableLayout& layout);
    // A chart height tall, or as tall as the rest of the page when that holds at least
    // least_height: a chart a little lower fills the page rather than leave it empty below.
    void chart(const BarChart& chart, double height, double least_height);

    // The page number at the foot of the page.
    void finish_page();

private:
    // The room left on the page below what stands on it.
    double room() const;
    void next_page();

    QPdfWriter& writer_;
    PageCanvas canvas_;
    double y_ = margin_mm;
    int page_ = 0;
};

}  // namespace inspection::inspection_report
