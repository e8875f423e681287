/*
 * Writes a ResultTable to disk as CSV or as an .xls workbook. Both writers compose the whole
 * content in memory and turn to the path in their last step, so a failure while composing leaves
 * an existing file alone. The sheet name, widths and figure marks serve the workbook; the CSV
 * takes just the header and rows.
 */
#include "common/analysis/result_table.h"

#include <algorithm>
#include <cstdint>

#include "common/files/atomic_copy.h"
#include "common/text/csv.h"
#include "common/xls/cell_address.h"
#include "common/xls/workbook.h"

namespace inspection::analysis {
namespace {

QByteArray csv_bytes(const ResultTable& table) {
    QByteArray bytes = "\xEF\xBB\xBF" + csv_line(table.columns);
    for (const QStringList& row : table.rows) bytes += csv_line(row);
    return bytes;
}

// Columns count from 1. The size is tested first because figures may be shorter than the header:
// with {true}, column 1 holds figures and column 2 text.
bool holds_figures(const ResultTable& table, int column) {
    return static_cast<std::size_t>(column) <= table.figures.size() && table.figures[column - 1];
}

// A sheet holds 65,536 rows; a longer table goes on over further sheets, each under the header,
// named after the first with its number ("检查报告2").
bool save_xls(const QString& path, const ResultTable& table) {
    // One row of each sheet goes to the header.
    constexpr size_t rows_per_sheet = xls::max_rows - 1;
    xls::Workbook workbook;
    // The test for 0 lets an empty table through once, giving a sheet with its header. With 70,000
    // rows the second round starts at 65,535, is numbered 2 and holds the remaining 4,465.
    for (size_t first = 0; first == 0 || first < table.rows.size(); first += rows_per_sheet) {
        const int number = static_cast<int>(first / rows_per_sheet) + 1;
        if (!workbook.add_sheet(number == 1 ? table.sheet_name
                                            : table.sheet_name + QString::number(number))) {
            return false;
        }
        xls::Worksheet& sheet = workbook.sheet(number);
        const auto write_row = [&](int row, const QStringList& texts, bool header) {
            for (int column = 1; column <= texts.size(); ++column) {
                const QString& text = texts[column - 1];
                bool figure = !header && holds_figures(table, column);
                const double value = figure ? text.toDouble(&figure) : 0;
                if (!(figure ? sheet.write_number(row, column, value)
                             : sheet.write(row, column, text))) {
                    return false;
                }
            }
            return true;
        };
        for (int column = 1; column <= static_cast<int>(table.widths.size()); ++column) {
            // Widths are stored in 256ths of a character: 30 becomes 7,680. The product fits 16
            // bits up to a width of 255.
            sheet.set_column_width(
                {.first_row = 1, .first_column = column, .last_row = 1, .last_column = column},
                static_cast<std::uint16_t>(table.widths[column - 1] * 256));
        }
        if (!write_row(1, table.columns, true)) return false;
        const size_t last = std::min(table.rows.size(), first + rows_per_sheet);
        for (size_t n = first; n < last; ++n) {
            // Sheet rows count from 1 and the header has row 1, so the first data row of a sheet
            // is row 2.
            if (!write_row(static_cast<int>(n - first) + 2, table.rows[n], false)) return false;
        }
    }
    return workbook.save(path);
}

}  // namespace

std::optional<ResultFormat> result_format(const QString& path) {
    if (path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)) return ResultFormat::csv;
    if (path.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive)) return ResultFormat::xls;
    return std::nullopt;
}

bool write_result_table(const QString& path, ResultFormat format, const ResultTable& table) {
    return format == ResultFormat::csv ? write_file_atomically(path, csv_bytes(table))
                                       : save_xls(path, table);
}

}  // namespace inspection::analysis
