#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <vector>

#include "common/inspection_report/page_canvas.h"

namespace inspection::inspection_report {

struct BarSeries {
    QString name;
    QColor colour;
    std::vector<long long> values;  // one per label
};

// Bars per label; with several series the bars are stacked in the order of the series and a
// legend names them. The total of each bar stands above it, in smaller type where the widest
// would not fit over its bar; the scale takes the width its figures need. A negative figure (a
// typing slip in a record) draws nothing and counts as 0.
struct BarChart {
    QStringList labels;
    std::vector<BarSeries> series;
};

// Draws the chart with its axis and grid in the box, given in millimetres.
void draw_bar_chart(PageCanvas& canvas, double left, double top, double width, double height,
                    const BarChart& chart);

}  // namespace inspection::inspection_report
