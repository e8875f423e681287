#pragma once

#include <QStringList>
#include <vector>

#include "common/inspection_report/page_canvas.h"

namespace inspection::inspection_report {

// A table of the report: a first column of names, then figures, under one or two header rows.
struct DrawnTable {
    QStringList groups;  // a caption over each column, equal neighbours spanning; all empty: none
    QStringList headers;
    std::vector<QStringList> rows;
    bool last_row_is_total = false;  // set in bold type under a rule
    double points = 8.5;             // the type's size when the table fits in it
};

// How a table is set on the page. Each column is as wide as the widest text it holds and its
// padding, so that no figure, sign or header is ever cut; when that is wider than the room the
// table has, the padding gets narrower first; then headers of three characters or more go onto
// two lines one at a time, first the one that narrows the table most, only as many as it takes to
// fit; and when all of them do not make it fit the type gets smaller. A table wider than its
// room even in the smallest type keeps its figures whole and stands out to the right. A table
// narrower than its room is widened to fill it.
struct TableLayout {
    double points = 0;
    std::vector<double> widths;  // millimetres, one per column
    double padding_mm = 0;       // left and right of a cell's text
    QStringList headers;         // as set, a line break where one goes onto two lines
    double header_mm = 0;        // the height of a header row
    double row_mm = 0;
    double height = 0;  // of the whole table
};

// The layout of the table in a room width_mm wide, measured in the report's font as the canvas
// draws it.
TableLayout lay_out_table(const PageCanvas& canvas, const DrawnTable& table, double width_mm);

// Draws the table as laid out with its top left corner at left, top (millimetres).
void draw_table(PageCanvas& canvas, double left, double top, const DrawnTable& table,
                const TableLayout& layout);

}  // namespace inspection::inspection_report
