#pragma once

#include <QStringList>
#include <vector>

#include "tools/bureautool/report_canvas.h"

namespace inspection::bureautool {

// A table of the report: a first column of names, then figures, under one or two header rows.
struct DrawnTable {
    QStringList groups;  // a caption over each column, equal neighbours spanning; all empty: none
    QStringList headers;
    std::vector<double> widths;  // millimetres, one per column
    std::vector<QStringList> rows;
    bool last_row_is_total = false;  // set in bold type under a rule
    double points = 8.5;
};

// The height, in millimetres, the table takes.
double table_height(const DrawnTable& table);

// Draws the table with its top left corner at left, top (millimetres).
void draw_table(ReportCanvas& canvas, double left, double top, const DrawnTable& table);

}  // namespace inspection::bureautool
