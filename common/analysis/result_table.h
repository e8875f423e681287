#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "tools/bureautool/exit_code.h"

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

// A report of one sheet: its header row, its rows and, for the workbook, the width of each
// column in characters and which columns hold figures, which the workbook stores as numbers so
// that a spreadsheet can compute with them.
struct ReportTable {
    QString sheet_name;
    QStringList columns;
    std::vector<std::uint16_t> widths;
    std::vector<QStringList> rows;
    std::vector<bool> figures = {};  // per column; a column not listed holds text
};

// The refusal of a --report value of a command that writes a table, before it reads anything: a
// usage error for an ending other than .csv or .xls, nothing done (told on standard error, with
// the outcome after it when given) when the report cannot be written there; nothing when there
// is no report or it may be written.
std::optional<ExitCode> refuse_table_report(const std::optional<QString>& report,
                                            const QString& outcome = {});

// Writes the table whole or not at all: CSV in UTF-8 with a byte-order mark, so that Excel and
// WPS read it as Chinese, fields quoted as RFC 4180 asks; or an .xls workbook, of one sheet or,
// past a sheet's 65,536 rows, of as many as the table fills. False, with path as it was, when it
// cannot be written.
bool write_table(const QString& path, ReportFormat format, const ReportTable& table);

// Writes the intake report whole or not at all: CSV in UTF-8 with a byte-order mark, so that Excel
// and WPS read it as Chinese, fields quoted as RFC 4180 asks; or an .xls workbook of one sheet.
// False, with path as it was, when it cannot be written.
bool write_report(const QString& path, ReportFormat format, const std::vector<ReportRow>& rows);

}  // namespace inspection::bureautool
