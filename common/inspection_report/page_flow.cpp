/*
 * Stacks blocks down the page: a block claims its height with need, is drawn at y_, then moves y_
 * below itself. Leaving a page numbers it, but the last page is left by no need, so the caller has
 * to call finish_page for it.
 */
#include "common/inspection_report/page_flow.h"

namespace inspection::inspection_report {

void PageFlow::need(double mm) {
    // Blocks end at 297 - 15 = 282 mm: from y_ = 270 a block of 12 stays and one of 13 moves on.
    if (y_ + mm <= page_height_mm - margin_mm) return;
    finish_page();
    writer_.newPage();
    y_ = margin_mm;
}

void PageFlow::paragraph(const QString& text, double points, int flags, bool bold) {
    const double height = canvas_.line_height(points) * 1.4;
    need(height);
    canvas_.text(canvas_.rect(margin_mm, y_, content_mm, height), text, points,
                 flags | Qt::AlignVCenter, bold);
    y_ += height;
}

void PageFlow::heading(const QString& text, double following_mm) {
    need(10 + following_mm);
    advance(3);
    paragraph(text, 12, Qt::AlignLeft, true);
    advance(1);
}

TableLayout PageFlow::lay_out(const DrawnTable& drawn) const {
    return lay_out_table(canvas_, drawn, content_mm);
}

void PageFlow::table(const DrawnTable& drawn, const TableLayout& layout) {
    // Comes before y_ is read, since it may set y_ back to the top margin.
    need(layout.height);
    draw_table(canvas_, margin_mm, y_, drawn, layout);
    y_ += layout.height + 2;
}

void PageFlow::chart(const BarChart& chart, double height) {
    need(height);
    draw_bar_chart(canvas_, margin_mm, y_, content_mm, height, chart);
    y_ += height + 2;
}

void PageFlow::finish_page() {
    ++page_;
    canvas_.text(canvas_.rect(margin_mm, page_height_mm - margin_mm + 4, content_mm, 6),
                 QStringLiteral("第 %1 页").arg(page_), 8, Qt::AlignHCenter | Qt::AlignVCenter);
}

}  // namespace inspection::inspection_report
