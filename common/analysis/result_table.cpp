#include "tools/bureautool/report_table.h"

#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdint>

#include "common/files/atomic_copy.h"
#include "common/text/csv.h"
#include "common/xls/cell_address.h"
#include "common/xls/workbook.h"
#include "tools/bureautool/command_line.h"

namespace inspection::bureautool {
namespace {

QByteArray csv_bytes(const ReportTable& table) {
    QByteArray bytes = "\xEF\xBB\xBF" + csv_line(table.columns);
    for (const QStringList& row : table.rows) bytes += csv_line(row);
    return bytes;
}

bool holds_figures(const ReportTable& table, int column) {
    return static_cast<std::size_t>(column) <= table.figures.size() && table.figures[column - 1];
}

// A sheet holds 65,536 rows; a longer table goes on over further sheets, each under the header,
// named after the first with its number ("检查报告2").
bool save_xls(const QString& path, const ReportTable& table) {
    constexpr size_t rows_per_sheet = xls::max_rows - 1;
    xls::Workbook workbook;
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
            sheet.set_column_width(
                {.first_row = 1, .first_column = column, .last_row = 1, .last_column = column},
                static_cast<std::uint16_t>(table.widths[column - 1] * 256));
        }
        if (!write_row(1, table.columns, true)) return false;
        const size_t last = std::min(table.rows.size(), first + rows_per_sheet);
        for (size_t n = first; n < last; ++n) {
            if (!write_row(static_cast<int>(n - first) + 2, table.rows[n], false)) return false;
        }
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

std::optional<ExitCode> refuse_table_report(const std::optional<QString>& report,
                                            const QString& outcome) {
    if (!report) return std::nullopt;
    if (!report_format(*report)) {
        return usage_error(QStringLiteral("报告文件须以 .csv 或 .xls 结尾：%1").arg(*report));
    }
    if (!report_writable(*report)) {
        const QString unwritable = QStringLiteral("报告文件无法写入：%1").arg(*report);
        tell(outcome.isEmpty() ? unwritable : unwritable + QStringLiteral("。") + outcome);
        return ExitCode::nothing;
    }
    return std::nullopt;
}

bool write_table(const QString& path, ReportFormat format, const ReportTable& table) {
    return format == ReportFormat::csv ? write_file_atomically(path, csv_bytes(table))
                                       : save_xls(path, table);
}

bool write_report(const QString& path, ReportFormat format, const std::vector<ReportRow>& rows) {
    // Wide enough for a path, a name and a reason at a glance.
    ReportTable table{.sheet_name = QStringLiteral("导入报告"),
                      .columns = report_columns(),
                      .widths = {48, 8, 30, 12, 8, 40},
                      .rows = {}};
    table.rows.reserve(rows.size());
    for (const ReportRow& row : rows) {
        table.rows.push_back({row.file, row.district, row.name, row.code, row.result, row.reason});
    }
    return write_table(path, format, table);
}

}  // namespace inspection::bureautool
