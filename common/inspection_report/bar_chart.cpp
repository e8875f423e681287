#include "common/inspection_report/bar_chart.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace inspection::inspection_report {
namespace {

constexpr double points = 7.5;
constexpr double smallest_points = 4.0;
constexpr double axis_label_mm = 14.0;  // left of the plot, for the scale, at least
constexpr double axis_gap_mm = 1.5;     // between the scale and the plot
constexpr double label_mm = 7.0;        // under the plot, for the labels
constexpr double legend_mm = 7.0;       // over the plot, when there is a legend
constexpr int grid_lines = 5;

// A step of 1, 2 or 5 times a power of ten that divides the scale into about grid_lines parts.
long long scale_step(long long largest) {
    if (largest <= grid_lines) return 1;
    const double rough = static_cast<double>(largest) / grid_lines;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (factor * power >= rough) return std::llround(factor * power);
    }
    return std::llround(10 * power);
}

// The size of the bars' totals: the chart's, or smaller where the widest total would reach
// past its bar's slot.
double totals_points(const PageCanvas& canvas, const std::vector<long long>& totals, double slot) {
    double size = points;
    for (const long long total : totals) {
        const double width = canvas.text_width(QString::number(total), points);
        if (width > slot) size = std::min(size, std::max(smallest_points, points * slot / width));
    }
    return size;
}

// Where the chart's plot lies in its box and how its scale runs, in millimetres.
struct Plot {
    double left;
    double top;
    double width;
    double height;
    long long step;
    long long scale_top;
    double axis_mm;  // left of the plot, for the scale

    double y_of(long long value) const {
        return top + height * (1.0 - static_cast<double>(value) / scale_top);
    }
};

// The total of each bar: the sum of its series' figures, a negative figure counting as 0.
std::vector<long long> bar_totals(const BarChart& chart) {
    const std::size_t bars = static_cast<std::size_t>(chart.labels.size());
    std::vector<long long> totals(bars);
    for (const BarSeries& series : chart.series) {
        for (std::size_t b = 0; b < bars; ++b) totals[b] += std::max(0LL, series.values[b]);
    }
    return totals;
}

Plot lay_out_plot(const PageCanvas& canvas, double left, double top, double width, double height,
                  const BarChart& chart, const std::vector<long long>& totals) {
    const long long largest = std::accumulate(
        totals.begin(), totals.end(), 1LL, [](long long a, long long b) { return std::max(a, b); });
    const long long step = scale_step(largest);
    const long long scale_top = step * ((largest + step - 1) / step);

    // The scale's figures are never cut: the plot begins right of the widest.
    double axis_mm = axis_label_mm;
    for (long long value = 0; value <= scale_top; value += step) {
        axis_mm =
            std::max(axis_mm, canvas.text_width(QString::number(value), points) + 2 * axis_gap_mm);
    }
    const bool legend = chart.series.size() > 1;
    const double plot_top = top + (legend ? legend_mm : 0) + 4;  // room for the totals
    return {.left = left + axis_mm,
            .top = plot_top,
            .width = width - axis_mm,
            .height = height - (plot_top - top) - label_mm,
            .step = step,
            .scale_top = scale_top,
            .axis_mm = axis_mm};
}

// The series' colours and names in a row over the plot.
void draw_legend(PageCanvas& canvas, const Plot& plot, double top, const BarChart& chart) {
    double x = plot.left;
    for (const BarSeries& series : chart.series) {
        canvas.painter().fillRect(canvas.rect(x, top + 1.5, 3.5, 3.5), series.colour);
        canvas.text(canvas.rect(x + 5, top, 30, legend_mm - 0.5), series.name, points,
                    Qt::AlignLeft | Qt::AlignVCenter);
        x += 8 + static_cast<double>(series.name.size()) * 3.2;
    }
}

// The grid's lines across the plot, each with its figure on the scale at its left.
void draw_grid(PageCanvas& canvas, const Plot& plot, double left) {
    QPainter& painter = canvas.painter();
    for (long long value = 0; value <= plot.scale_top; value += plot.step) {
        const double y = plot.y_of(value);
        painter.setPen(QPen(QColor(210, 210, 210), canvas.dots(0.1)));
        painter.drawLine(canvas.point(plot.left, y), canvas.point(plot.left + plot.width, y));
        painter.setPen(QColor(40, 40, 40));
        canvas.text(canvas.rect(left, y - 2, plot.axis_mm - axis_gap_mm, 4), QString::number(value),
                    points, Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip);
    }
}

// Each bar's stack of series, its total above it and its label below the plot.
void draw_bars(PageCanvas& canvas, const Plot& plot, const BarChart& chart,
               const std::vector<long long>& totals) {
    QPainter& painter = canvas.painter();
    const std::size_t bars = totals.size();
    const double slot = plot.width / static_cast<double>(std::max<std::size_t>(1, bars));
    const double bar = slot * 0.6;
    const double total_points = totals_points(canvas, totals, slot - axis_gap_mm);
    for (std::size_t b = 0; b < bars; ++b) {
        const double x = plot.left + slot * static_cast<double>(b) + (slot - bar) / 2;
        long long base = 0;
        for (const BarSeries& series : chart.series) {
            const long long value = std::max(0LL, series.values[b]);
            if (value > 0) {
                painter.fillRect(canvas.rect(x, plot.y_of(base + value), bar,
                                             plot.y_of(base) - plot.y_of(base + value)),
                                 series.colour);
            }
            base += value;
        }
        painter.setPen(QColor(40, 40, 40));
        canvas.text(canvas.rect(x - slot / 2, plot.y_of(totals[b]) - 4, bar + slot, 4),
                    QString::number(totals[b]), total_points,
                    Qt::AlignHCenter | Qt::AlignBottom | Qt::TextDontClip);
        canvas.text(canvas.rect(x - (slot - bar) / 2, plot.top + plot.height + 0.5, slot, label_mm),
                    chart.labels[qsizetype(b)], points, Qt::AlignHCenter | Qt::AlignTop);
    }
}

void draw_axes(PageCanvas& canvas, const Plot& plot) {
    QPainter& painter = canvas.painter();
    painter.setPen(QPen(QColor(60, 60, 60), canvas.dots(0.25)));
    painter.drawLine(canvas.point(plot.left, plot.top + plot.height),
                     canvas.point(plot.left + plot.width, plot.top + plot.height));
    painter.drawLine(canvas.point(plot.left, plot.top),
                     canvas.point(plot.left, plot.top + plot.height));
}

}  // namespace

void draw_bar_chart(PageCanvas& canvas, double left, double top, double width, double height,
                    const BarChart& chart) {
    const std::vector<long long> totals = bar_totals(chart);
    const Plot plot = lay_out_plot(canvas, left, top, width, height, chart, totals);
    QPainter& painter = canvas.painter();
    painter.save();
    if (chart.series.size() > 1) draw_legend(canvas, plot, top, chart);
    draw_grid(canvas, plot, left);
    draw_bars(canvas, plot, chart, totals);
    draw_axes(canvas, plot);
    painter.restore();
}

}  // namespace inspection::inspection_report
