/*
 * Writes the rows of an intake report as CSV or as a one-sheet workbook. Both formats take their
 * header from report_columns and their fields from cells, so the two lists must keep the same
 * order. The CSV is assembled in memory and replaces the file atomically, while the workbook is
 * saved after every cell has been accepted.
 */
#include "tools/bureautool/report_table.h"

#include <QFileInfo>
#include <QTemporaryFile>

#include <array>
#include <cstdint>

#include "common/files/atomic_copy.h"
#include "common/text/csv.h"
#include "common/xls/workbook.h"

namespace inspection::bureautool {
namespace {

// A column added here also needs a header in report_columns and a width in save_xls.
QStringList cells(const ReportRow& row) {
    return {row.file, row.district, row.name, row.code, row.result, row.reason};
}

QByteArray csv_bytes(const std::vector<ReportRow>& rows) {
    QByteArray bytes = "\xEF\xBB\xBF" + csv_line(report_columns());
    for (const ReportRow& row : rows) bytes += csv_line(cells(row));
    return bytes;
}

bool save_xls(const QString& path, const std::vector<ReportRow>& rows) {
    xls::Workbook workbook;
    if (!workbook.add_sheet(QStringLiteral("导入报告"))) return false;
    xls::Worksheet& sheet = workbook.sheet(1);
    // The sheet counts rows and columns from 1 and the list from 0, hence column - 1. The first
    // refused cell stops the row, and save_xls then returns before anything is saved.
    const auto write_row = [&](int row, const QStringList& texts) {
        for (int column = 1; column <= texts.size(); ++column) {
            if (!sheet.write(row, column, texts[column - 1])) return false;
        }
        return true;
    };
    // Wide enough for a path, a name and a reason at a glance, in characters.
    constexpr std::array<std::uint16_t, 6> widths = {48, 8, 30, 12, 8, 40};
    for (int column = 1; column <= static_cast<int>(widths.size()); ++column) {
        // The format measures widths in 1/256 of a character, so 48 characters become 12288. The
        // product has to fit 16 bits, which allows at most 255 characters.
        sheet.set_column_width(
            {.first_row = 1, .first_column = column, .last_row = 1, .last_column = column},
            static_cast<std::uint16_t>(widths[column - 1] * 256));
    }
    if (!write_row(1, report_columns())) return false;
    for (size_t n = 0; n < rows.size(); ++n) {
        // Row 1 holds the header, so rows[0] goes to row 2.
        if (!write_row(static_cast<int>(n) + 2, cells(rows[n]))) return false;
    }
    return workbook.save(path);
}

}  // namespace

QStringList report_columns() {
    return {QStringLiteral("文件"), QStringLiteral("区县"), QStringLiteral("名称"),
            QStringLiteral("编码"), QStringLiteral("结果"), QStringLiteral("原因")};
}

std::optional<ReportFormat> report_format(const QString& path) {
    if (path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)) return ReportFormat::csv;
    if (path.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive)) return ReportFormat::xls;
    return std::nullopt;
}

bool report_writable(const QString& path) {
    const QFileInfo report(path);
    if (report.isDir()) return false;
    QTemporaryFile trial(report.absolutePath() + QStringLiteral("/.bureautool-XXXXXX"));
    return trial.open();
}

bool write_report(const QString& path, ReportFormat format, const std::vector<ReportRow>& rows) {
    return format == ReportFormat::csv ? write_file_atomically(path, csv_bytes(rows))
                                       : save_xls(path, rows);
}

}  // namespace inspection::bureautool
