#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace inspection::bureautool {

// One line of an intake report, in the order of its columns.
struct ReportRow {
    QString file;
    QString district;
    QString name;
    QString code;
    QString result;
    QString reason;
};

// The report's header row.
QStringList report_columns();

enum class ReportFormat { csv, xls };

// The format a report path's ending asks for (.csv or .xls, any case); nothing for any other.
std::optional<ReportFormat> report_format(const QString& path);

// Whether a report can be written at path: its folder exists and takes a new file, and path is
// not a folder. Tried before anything is imported, with a file that is removed at once.
bool report_writable(const QString& path);

// Writes the report whole or not at all: CSV in UTF-8 with a byte-order mark, so that Excel
// and WPS read it as Chinese, fields quoted as RFC 4180 asks; or an .xls workbook of one sheet.
// False, with path as it was, when it cannot be written.
bool write_report(const QString& path, ReportFormat format, const std::vector<ReportRow>& rows);

}  // namespace inspection::bureautool
