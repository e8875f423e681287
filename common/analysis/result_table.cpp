/*
 * Writes a table as CSV or as an .xls workbook, pulling its rows one at a time from a callback so
 * that a long table need not be held. A table held whole takes the same path, its stored rows
 * wrapped in such a callback. The callback that receives a row returns nothing, so a failed write
 * cannot stop the source: both writers keep the failure in a flag, let the remaining rows run past
 * and return false at the end.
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

// Bytes gathered before each write to the file: a few writes a megabyte, never the whole text.
constexpr qsizetype csv_chunk = 1 << 20;

bool write_csv(const QString& path, const ResultTable& head, const ResultRows& rows) {
    return write_file_atomically(path, [&](const auto& append) {
        QByteArray pending = "\xEF\xBB\xBF" + csv_line(head.columns);
        bool written = true;
        rows([&](const QStringList& row) {
            pending += csv_line(row);
            if (pending.size() < csv_chunk) return;
            // Once an append has failed the flag short-circuits later ones, while pending is still
            // emptied so that it cannot grow without bound.
            written = written && append(pending);
            pending.resize(0);
        });
        // Writes what is left below a full chunk, which for a table without rows is the byte-order
        // mark and header alone.
        return written && append(pending);
    });
}

bool holds_figures(const ResultTable& table, int column) {
    // Columns count from 1 and figures may be shorter than the table: with three entries, column 4
    // is text.
    return static_cast<std::size_t>(column) <= table.figures.size() && table.figures[column - 1];
}

// One sheet of the table's workbook, under the header: the sheet's name, its columns' widths.
xls::Worksheet* add_table_sheet(xls::Workbook& workbook, const ResultTable& head, int number) {
    if (!workbook.add_sheet(number == 1 ? head.sheet_name
                                        : head.sheet_name + QString::number(number))) {
        return nullptr;
    }
    xls::Worksheet& sheet = workbook.sheet(number);
    for (int column = 1; column <= static_cast<int>(head.widths.size()); ++column) {
        // Widths are stored in 1/256 of a character, so 12 becomes 3072; above 255 characters the
        // product no longer fits 16 bits.
        sheet.set_column_width(
            {.first_row = 1, .first_column = column, .last_row = 1, .last_column = column},
            static_cast<std::uint16_t>(head.widths[column - 1] * 256));
    }
    return &sheet;
}

bool write_xls_row(xls::Worksheet& sheet, const ResultTable& head, int row,
                   const QStringList& texts, bool header) {
    for (int column = 1; column <= texts.size(); ++column) {
        const QString& text = texts[column - 1];
        bool figure = !header && holds_figures(head, column);
        const double value = figure ? text.toDouble(&figure) : 0;
        if (!(figure ? sheet.write_number(row, column, value) : sheet.write(row, column, text))) {
            return false;
        }
    }
    return true;
}

// A sheet holds 65,536 rows; a longer table goes on over further sheets, each under the header,
// named after the first with its number ("检查报告2").
bool save_xls(const QString& path, const ResultTable& head, const ResultRows& rows) {
    constexpr int rows_per_sheet = xls::max_rows - 1;
    xls::Workbook workbook;
    int sheets = 1;
    xls::Worksheet* sheet = add_table_sheet(workbook, head, sheets);
    bool written = sheet && write_xls_row(*sheet, head, 1, head.columns, true);
    int filled = 0;  // rows of the current sheet below its header
    rows([&](const QStringList& row) {
        if (!written) return;
        // A new sheet waits for a row that needs it: 65,535 rows fill one sheet exactly, and
        // 70,000 leave 4,465 for the second.
        if (filled == rows_per_sheet) {
            sheet = add_table_sheet(workbook, head, ++sheets);
            written = sheet && write_xls_row(*sheet, head, 1, head.columns, true);
            filled = 0;
            if (!written) return;
        }
        // The header holds row 1, so the first row of each sheet lands in row 2.
        written = write_xls_row(*sheet, head, ++filled + 1, row, false);
    });
    return written && workbook.save(path);
}

}  // namespace

std::optional<ResultFormat> result_format(const QString& path) {
    if (path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)) return ResultFormat::csv;
    if (path.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive)) return ResultFormat::xls;
    return std::nullopt;
}

bool write_result_table(const QString& path, ResultFormat format, const ResultTable& table) {
    return write_result_rows(path, format, table, [&table](const auto& take) {
        for (const QStringList& row : table.rows) take(row);
    });
}

bool write_result_rows(const QString& path, ResultFormat format, const ResultTable& head,
                       const ResultRows& rows) {
    return format == ResultFormat::csv ? write_csv(path, head, rows) : save_xls(path, head, rows);
}

}  // namespace inspection::analysis
