/*
 * Writes a report sheet from a layout and a function that supplies field texts. The writers work
 * through the spreadsheet's current sheet and current range: each selects cells first, and the
 * merging, text and format calls that follow apply to that selection. write_report_sheet runs them
 * in order, starting with name_sheets, which leaves sheet 1 current for the rest. The first call
 * to return false ends the work, and what was written before it is not undone here. header_cells
 * and header_caption only read the header table and touch no sheet.
 */
#include "common/report/report_sheet.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace inspection::report {
namespace {

QString row_cell(QStringView column, int row) { return column.toString() + QString::number(row); }

}  // namespace

std::optional<xls::CellRange> header_cells(const HeaderRange& range) {
    const std::optional<xls::CellAddress> start = xls::parse_cell_address(range.start);
    // An empty end stands for the start cell, so I7 alone becomes the range I7 to I7.
    const std::optional<xls::CellAddress> end =
        range.end.isEmpty() ? start : xls::parse_cell_address(range.end);
    if (!start || !end) return std::nullopt;
    return xls::range_between(*start, *end);
}

QString header_caption(std::span<const HeaderRange> header, int column) {
    // Pairs of a range's first row and its text. Sorting by row puts the captions top down
    // whatever the table's order, and the stable sort keeps table order for ranges that start in
    // the same row. A column under no range gives an empty caption.
    std::vector<std::pair<int, QString>> above;
    for (const HeaderRange& range : header) {
        const std::optional<xls::CellRange> cells = header_cells(range);
        if (cells && cells->first_column <= column && column <= cells->last_column) {
            above.emplace_back(cells->first_row, range.text.toString());
        }
    }
    std::stable_sort(above.begin(), above.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList texts;
    for (const auto& [row, text] : above) texts << text;
    return texts.join(QLatin1Char('/'));
}

bool select_range(xls::Spreadsheet& sheet, QStringView start, QStringView end) {
    if (end.isEmpty()) end = start;
    return sheet.range_start(start) && sheet.range_end(end);
}

bool name_sheets(xls::Spreadsheet& sheet) {
    for (int n = 1; n <= sheet.sheet_count(); ++n) {
        if (!sheet.select_sheet(n) || !sheet.name_sheet(QStringLiteral("表格%1").arg(n))) {
            return false;
        }
    }
    // The loop leaves the last sheet current, so without this the report would be written there.
    return sheet.select_sheet(1);
}

bool write_title(xls::Spreadsheet& sheet, QStringView last_column, const QString& title) {
    return select_range(sheet, u"A1", row_cell(last_column, 1)) && sheet.merge_range() &&
           sheet.set_row_height(title_row_height) && sheet.write_range(title) &&
           sheet.set_font_size(title_font_size) && sheet.set_font_colour(title_colour) &&
           sheet.set_font_emphasis(true) &&
           sheet.set_horizontal_alignment(xls::HorizontalAlignment::centre);
}

bool write_seal_row(xls::Spreadsheet& sheet, QStringView last_column) {
    return select_range(sheet, u"A2", row_cell(last_column, 2)) && sheet.merge_range() &&
           sheet.write_range(QStringLiteral("填报单位（盖章）："));
}

bool write_header_block(xls::Spreadsheet& sheet, std::span<const HeaderRange> header) {
    for (const HeaderRange& range : header) {
        if (!select_range(sheet, range.start, range.end)) return false;
        if (!range.end.isEmpty() && !sheet.merge_range()) return false;
        if (!sheet.write_range(range.text.toString())) return false;
        if (!sheet.set_horizontal_alignment(range.format.alignment)) return false;
        if (range.format.wrap && !sheet.set_wrap_text(true)) return false;
        // Zero means no height of its own; setting it regardless would undo a height that an
        // earlier range gave the same rows.
        if (range.format.row_height > 0 && !sheet.set_row_height(range.format.row_height)) {
            return false;
        }
    }
    return true;
}

bool set_column_widths(xls::Spreadsheet& sheet, std::span<const ColumnWidth> widths) {
    for (const ColumnWidth& w : widths) {
        // Row 1 serves only to form addresses: AU and AX become AU1:AX1, which stands for those
        // columns.
        if (!select_range(sheet, row_cell(w.first, 1), row_cell(w.last, 1)) ||
            !sheet.set_column_width(w.characters)) {
            return false;
        }
    }
    return true;
}

bool write_record_rows(xls::Spreadsheet& sheet, int column_number_row, int column_count,
                       int record_count, const FieldSource& field) {
    for (int k = 1; k <= column_count; ++k) {
        if (!sheet.select_cell(column_number_row, k) || !sheet.write_range(QString::number(k))) {
            return false;
        }
    }
    // One text per record cell: 200 records of 50 columns reserve 10,000. The cast makes the
    // product a size_t rather than an int, and record_count must not be negative, since it would
    // turn into a huge number.
    sheet.workbook().reserve_texts(static_cast<std::size_t>(record_count) * column_count);
    for (int record = 1; record <= record_count; ++record) {
        const int row = column_number_row + record;
        for (int column = 1; column <= column_count; ++column) {
            // Fields are asked for record by record, columns ascending, once for each cell, so a
            // source can step through its records in order.
            if (!sheet.select_cell(row, column) || !sheet.write_range(field(record, column))) {
                return false;
            }
        }
    }
    return true;
}

bool write_report_sheet(xls::Spreadsheet& sheet, const ReportLayout& layout, const QString& title,
                        int record_count, const FieldSource& field) {
    return name_sheets(sheet) && write_title(sheet, layout.last_title_column, title) &&
           write_seal_row(sheet, layout.last_title_column) &&
           write_header_block(sheet, layout.header) &&
           set_column_widths(sheet, layout.column_widths) &&
           write_record_rows(sheet, layout.column_number_row, layout.column_count, record_count,
                             field);
}

}  // namespace inspection::report
