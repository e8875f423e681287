/*
 * Lays out and paints a report table from top to bottom, in millimetres that the canvas converts.
 * A running y moves past the caption row, the headers and the rows, and ends at top plus
 * table_height, so callers can reserve space with that function before drawing. Row texts come
 * first, the frame and the column rules last, when the final y is known. There must be at least
 * one width, and when a caption is set, groups needs an entry for every column.
 */
#include "tools/bureautool/report_table_drawing.h"

#include <numeric>

namespace inspection::bureautool {
namespace {

constexpr double row_mm = 6.0;
constexpr double header_mm = 7.0;
constexpr double padding_mm = 1.5;

bool has_groups(const DrawnTable& table) {
    return std::any_of(table.groups.begin(), table.groups.end(),
                       [](const QString& group) { return !group.isEmpty(); });
}

}  // namespace

// Ten rows under captions take 2 * 7 + 10 * 6 = 74 mm, without captions 67 mm.
double table_height(const DrawnTable& table) {
    return (has_groups(table) ? 2 : 1) * header_mm +
           row_mm * static_cast<double>(table.rows.size());
}

void draw_table(ReportCanvas& canvas, double left, double top, const DrawnTable& table) {
    QPainter& painter = canvas.painter();
    const double width = std::accumulate(table.widths.begin(), table.widths.end(), 0.0);
    const int columns = static_cast<int>(table.widths.size());
    std::vector<double> lefts(columns);
    // Each left edge is the sum of the widths before it: widths 30, 20, 20 give 0, 30, 50. The
    // last width is left out because no column starts after it.
    std::partial_sum(table.widths.begin(), table.widths.end() - 1, lefts.begin() + 1);

    double y = top;
    painter.save();
    painter.setPen(QPen(QColor(80, 80, 80), canvas.dots(0.2)));
    painter.setBrush(QColor(228, 236, 244));
    const double headers_mm = table_height(table) - row_mm * static_cast<double>(table.rows.size());
    painter.drawRect(canvas.rect(left, top, width, headers_mm));
    // The frame drawn at the end would otherwise be filled and cover the texts.
    painter.setBrush(Qt::NoBrush);
    if (has_groups(table)) {
        for (int c = 0; c < columns;) {
            // Equal captions merge only while they are adjacent. With those widths and captions
            // "", "A", "A", column 1 gets span 2 and w = 50 + 20 - 30 = 40.
            int span = 1;
            while (c + span < columns && table.groups[c + span] == table.groups[c]) ++span;
            const double x = left + lefts[c];
            const double w = lefts[c + span - 1] + table.widths[c + span - 1] - lefts[c];
            if (!table.groups[c].isEmpty()) {
                canvas.text(canvas.rect(x, y, w, header_mm), table.groups[c], table.points,
                            Qt::AlignCenter, true);
                painter.drawLine(canvas.point(x, y + header_mm),
                                 canvas.point(x + w, y + header_mm));
            }
            c += span;
        }
        y += header_mm;
    }
    for (int c = 0; c < columns; ++c) {
        // A column without a group caption takes both header rows.
        const bool tall = has_groups(table) && table.groups[c].isEmpty();
        // With captions y is already one header row below top, so a tall cell is y + 7 - top = 14
        // mm high and the others 7 mm.
        const double header_top = tall ? top : y;
        canvas.text(
            canvas.rect(left + lefts[c], header_top, table.widths[c], y + header_mm - header_top),
            table.headers.value(c), table.points, Qt::AlignCenter | Qt::TextWordWrap, true);
    }
    y += header_mm;
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const bool total = table.last_row_is_total && r + 1 == table.rows.size();
        if (total) painter.drawLine(canvas.point(left, y), canvas.point(left + width, y));
        for (int c = 0; c < columns; ++c) {
            const int align = (c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
            // value() gives an empty text for a missing cell, so a short row leaves blanks.
            canvas.text(canvas.rect(left + lefts[c] + padding_mm, y,
                                    table.widths[c] - 2 * padding_mm, row_mm),
                        table.rows[r].value(c), table.points, align, total);
        }
        y += row_mm;
        painter.setPen(QPen(QColor(190, 190, 190), canvas.dots(0.1)));
        painter.drawLine(canvas.point(left, y), canvas.point(left + width, y));
        // Back to the dark pen, which the rule over the total, the frame and the column rules rely
        // on.
        painter.setPen(QPen(QColor(80, 80, 80), canvas.dots(0.2)));
    }
    painter.drawRect(canvas.rect(left, top, width, y - top));
    // Inside a group caption the rule between two columns begins under the caption.
    for (int c = 1; c < columns; ++c) {
        const bool same_group = has_groups(table) && !table.groups[c].isEmpty() &&
                                table.groups[c] == table.groups[c - 1];
        painter.drawLine(canvas.point(left + lefts[c], top + (same_group ? header_mm : 0)),
                         canvas.point(left + lefts[c], y));
    }
    painter.restore();
}

}  // namespace inspection::bureautool
