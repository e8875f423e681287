#include "common/inspection_report/drawn_table.h"

#include <algorithm>
#include <numeric>
#include <optional>

namespace inspection::inspection_report {
namespace {

constexpr double row_mm = 6.0;
constexpr double header_mm = 7.0;
constexpr double full_padding_mm = 1.5;      // left and right of a cell's text
constexpr double least_padding_mm = 0.75;    // the same where the table is short of room
constexpr double vertical_padding_mm = 1.0;  // above and below it
constexpr double smallest_points = 4.0;
constexpr double points_step = 0.25;

bool has_groups(const DrawnTable& table) {
    return std::any_of(table.groups.begin(), table.groups.end(),
                       [](const QString& group) { return !group.isEmpty(); });
}

// The columns from column on under the same group caption.
int group_span(const DrawnTable& table, int column) {
    int span = 1;
    while (column + span < table.headers.size() &&
           table.groups.value(column + span) == table.groups.value(column)) {
        ++span;
    }
    return span;
}

// Whether a header may go onto a second line between a and b: not inside a number or a Latin
// word, not after an opening bracket, not before a closing one or a per cent sign.
bool breaks_between(QChar a, QChar b) {
    const auto latin = [](QChar c) { return c.unicode() < 0x80 && c.isLetterOrNumber(); };
    return !(latin(a) && latin(b)) && a.category() != QChar::Punctuation_Open &&
           b.category() != QChar::Punctuation_Close && b != QLatin1Char('%') && !b.isLowSurrogate();
}

double lines_width(const PageCanvas& canvas, const QString& text, double points, bool bold) {
    double width = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        width = std::max(width, canvas.text_width(line, points, bold));
    }
    return width;
}

// The header on two lines of the least width, or on one when no break makes it narrower.
QString two_lines(const PageCanvas& canvas, const QString& header, double points) {
    QString best = header;
    double best_width = canvas.text_width(header, points, true);
    for (qsizetype at = 1; at < header.size(); ++at) {
        if (!breaks_between(header[at - 1], header[at])) continue;
        const QString broken = header.left(at) + QLatin1Char('\n') + header.mid(at);
        const double width = lines_width(canvas, broken, points, true);
        // Of two breaks equally narrow the later one, which keeps more on the first line.
        if (width <= best_width) {
            best = broken;
            best_width = width;
        }
    }
    return best;
}

double total_width(const TableLayout& layout) {
    return std::accumulate(layout.widths.begin(), layout.widths.end(), 0.0);
}

// What a column needs in type of one size: the width of its widest figure, of its header on one
// line, and the header at its narrowest on two lines with that width.
struct ColumnNeeds {
    double figures = 0;
    double whole = 0;
    QString two_lines;
    double broken = 0;
};

std::vector<ColumnNeeds> column_needs(const PageCanvas& canvas, const DrawnTable& table,
                                      double points) {
    std::vector<ColumnNeeds> needs;
    for (int c = 0; c < static_cast<int>(table.headers.size()); ++c) {
        ColumnNeeds need;
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            const bool total = table.last_row_is_total && r + 1 == table.rows.size();
            need.figures =
                std::max(need.figures, canvas.text_width(table.rows[r].value(c), points, total));
        }
        const QString& header = table.headers[c];
        need.whole = canvas.text_width(header, points, true);
        // A header of one or two characters stays on one line.
        need.two_lines = header.size() >= 3 ? two_lines(canvas, header, points) : header;
        need.broken = lines_width(canvas, need.two_lines, points, true);
        needs.push_back(need);
    }
    return needs;
}

// The table in type of the size given, its cells' texts padded left and right, the headers of
// the columns marked broken on two lines.
TableLayout sized(const PageCanvas& canvas, const DrawnTable& table, double points, double padding,
                  const std::vector<ColumnNeeds>& needs, const std::vector<bool>& broken) {
    TableLayout layout;
    layout.points = points;
    layout.padding_mm = padding;
    const int columns = static_cast<int>(needs.size());
    for (int c = 0; c < columns; ++c) {
        const ColumnNeeds& need = needs[c];
        layout.headers << (broken[c] ? need.two_lines : table.headers[c]);
        layout.widths.push_back(std::max(need.figures, broken[c] ? need.broken : need.whole) +
                                2 * padding);
    }
    // A group's caption fits over its columns, which share what more it needs.
    for (int c = 0; c < columns; c += group_span(table, c)) {
        if (table.groups.value(c).isEmpty()) continue;
        const int span = group_span(table, c);
        const double need = canvas.text_width(table.groups[c], points, true) + 2 * padding;
        const double have =
            std::accumulate(layout.widths.begin() + c, layout.widths.begin() + c + span, 0.0);
        for (int k = c; k < c + span && need > have; ++k) layout.widths[k] += (need - have) / span;
    }
    const bool two_line_header =
        std::any_of(layout.headers.begin(), layout.headers.end(),
                    [](const QString& header) { return header.contains(QLatin1Char('\n')); });
    const double line = canvas.line_height(points);
    layout.header_mm =
        std::max(header_mm, (two_line_header ? 2 : 1) * line + 2 * vertical_padding_mm);
    layout.row_mm = std::max(row_mm, line + 2 * vertical_padding_mm);
    layout.height = (has_groups(table) ? 2 : 1) * layout.header_mm +
                    layout.row_mm * static_cast<double>(table.rows.size());
    return layout;
}

// The table in type of the size given, as narrow as it need be to fit width_mm: its headers on
// one line, its cells padded fully, then less; then with one header after another on two lines,
// each time the one that narrows the table most, until it fits or no break narrows it further.
TableLayout narrowest(const PageCanvas& canvas, const DrawnTable& table, double points,
                      double width_mm) {
    const std::vector<ColumnNeeds> needs = column_needs(canvas, table, points);
    std::vector<bool> broken(needs.size(), false);
    TableLayout layout = sized(canvas, table, points, full_padding_mm, needs, broken);
    if (total_width(layout) <= width_mm) return layout;
    layout = sized(canvas, table, points, least_padding_mm, needs, broken);
    while (total_width(layout) > width_mm) {
        std::optional<std::size_t> best;
        TableLayout best_layout = layout;
        for (std::size_t c = 0; c < needs.size(); ++c) {
            if (broken[c] || needs[c].broken >= needs[c].whole) continue;
            broken[c] = true;
            TableLayout candidate = sized(canvas, table, points, least_padding_mm, needs, broken);
            broken[c] = false;
            if (total_width(candidate) < total_width(best_layout)) {
                best = c;
                best_layout = std::move(candidate);
            }
        }
        if (!best) break;
        broken[*best] = true;
        layout = std::move(best_layout);
    }
    return layout;
}

}  // namespace

TableLayout lay_out_table(const PageCanvas& canvas, const DrawnTable& table, double width_mm) {
    for (double points = table.points;; points -= points_step) {
        TableLayout layout = narrowest(canvas, table, points, width_mm);
        const double spare = width_mm - total_width(layout);
        if (spare >= 0) {
            const double extra = spare / static_cast<double>(layout.widths.size());
            for (double& width : layout.widths) width += extra;
            // Cells padded less than fully take half of what each column gains on either side.
            layout.padding_mm = std::min(full_padding_mm, layout.padding_mm + extra / 2);
            return layout;
        }
        if (points - points_step < smallest_points) return layout;
    }
}

namespace {

// Where a laid out table's columns lie: their left edges from the table's, their widths, and the
// whole width.
struct Columns {
    const std::vector<double>& widths;
    std::vector<double> lefts;
    double width;
};

Columns columns_of(const TableLayout& layout) {
    Columns columns{.widths = layout.widths,
                    .lefts = std::vector<double>(layout.widths.size()),
                    .width = total_width(layout)};
    std::partial_sum(layout.widths.begin(), layout.widths.end() - 1, columns.lefts.begin() + 1);
    return columns;
}

// The cells are wide enough; should a glyph still reach past its cell, it shows whole.
constexpr int unclipped = Qt::TextDontClip;

// The header rows on their shading, the group captions over their columns; returns where the
// rows begin.
double draw_header(PageCanvas& canvas, double left, double top, const DrawnTable& table,
                   const TableLayout& layout, const Columns& columns) {
    QPainter& painter = canvas.painter();
    const int count = static_cast<int>(columns.widths.size());
    double y = top;
    painter.setBrush(QColor(228, 236, 244));
    const double headers_mm = (has_groups(table) ? 2 : 1) * layout.header_mm;
    painter.drawRect(canvas.rect(left, top, columns.width, headers_mm));
    painter.setBrush(Qt::NoBrush);
    if (has_groups(table)) {
        for (int c = 0; c < count; c += group_span(table, c)) {
            const int span = group_span(table, c);
            const double x = left + columns.lefts[c];
            const double w =
                columns.lefts[c + span - 1] + columns.widths[c + span - 1] - columns.lefts[c];
            if (!table.groups[c].isEmpty()) {
                canvas.text(canvas.rect(x, y, w, layout.header_mm), table.groups[c], layout.points,
                            Qt::AlignCenter | unclipped, true);
                painter.drawLine(canvas.point(x, y + layout.header_mm),
                                 canvas.point(x + w, y + layout.header_mm));
            }
        }
        y += layout.header_mm;
    }
    for (int c = 0; c < count; ++c) {
        // A column without a group caption takes both header rows.
        const bool tall = has_groups(table) && table.groups[c].isEmpty();
        const double header_top = tall ? top : y;
        canvas.text(canvas.rect(left + columns.lefts[c], header_top, columns.widths[c],
                                y + layout.header_mm - header_top),
                    layout.headers.value(c), layout.points, Qt::AlignCenter | unclipped, true);
    }
    return y + layout.header_mm;
}

// The rows from y on, each under a fine rule, the total under a rule of its own; returns where
// the table ends.
double draw_rows(PageCanvas& canvas, double left, double y, const DrawnTable& table,
                 const TableLayout& layout, const Columns& columns) {
    QPainter& painter = canvas.painter();
    const int count = static_cast<int>(columns.widths.size());
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const bool total = table.last_row_is_total && r + 1 == table.rows.size();
        if (total) painter.drawLine(canvas.point(left, y), canvas.point(left + columns.width, y));
        for (int c = 0; c < count; ++c) {
            const int align = (c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
            canvas.text(canvas.rect(left + columns.lefts[c] + layout.padding_mm, y,
                                    columns.widths[c] - 2 * layout.padding_mm, layout.row_mm),
                        table.rows[r].value(c), layout.points, align | unclipped, total);
        }
        y += layout.row_mm;
        painter.setPen(QPen(QColor(190, 190, 190), canvas.dots(0.1)));
        painter.drawLine(canvas.point(left, y), canvas.point(left + columns.width, y));
        painter.setPen(QPen(QColor(80, 80, 80), canvas.dots(0.2)));
    }
    return y;
}

}  // namespace

void draw_table(PageCanvas& canvas, double left, double top, const DrawnTable& table,
                const TableLayout& layout) {
    QPainter& painter = canvas.painter();
    const Columns columns = columns_of(layout);
    painter.save();
    painter.setPen(QPen(QColor(80, 80, 80), canvas.dots(0.2)));
    const double rows_top = draw_header(canvas, left, top, table, layout, columns);
    const double bottom = draw_rows(canvas, left, rows_top, table, layout, columns);
    painter.drawRect(canvas.rect(left, top, columns.width, bottom - top));
    // Inside a group caption the rule between two columns begins under the caption.
    for (int c = 1; c < static_cast<int>(columns.widths.size()); ++c) {
        const bool same_group = has_groups(table) && !table.groups[c].isEmpty() &&
                                table.groups[c] == table.groups[c - 1];
        painter.drawLine(
            canvas.point(left + columns.lefts[c], top + (same_group ? layout.header_mm : 0)),
            canvas.point(left + columns.lefts[c], bottom));
    }
    painter.restore();
}

}  // namespace inspection::inspection_report
