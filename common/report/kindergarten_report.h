#pragma once

#include "common/record/kindergarten_fields.h"
#include "common/report/report_sheet.h"

#include <QString>
#include <QStringList>

// The kindergarten annual-inspection report. Rows and columns count from 1, as in the
// spreadsheet's own A1 addresses.
namespace inspection::report {

// Columns of the kindergarten report: column k shows field mk of a kindergarten record.
inline constexpr int kindergarten_column_count = kindergarten_field_count;
// Rows 3 to 7 are the header block, row 8 the column numbers, row 9 on the records.
inline constexpr int kindergarten_column_number_row = 8;

// The header block of the kindergarten annual-inspection report, range by range in order; the
// bureau's kindergarten summary and statistics workbooks use it unchanged.
std::span<const HeaderRange> kindergarten_header();
// Final widths of columns A to AX.
std::span<const ColumnWidth> kindergarten_column_widths();
// The kindergarten's own report: title and seal rows over A to AX.
ReportLayout kindergarten_report_layout();
// The bureau's summary and statistics workbooks of kindergarten records: title and seal rows
// over A to BE, columns AY to BE 5 characters wide.
ReportLayout kindergarten_summary_layout();

// "<name>年检报表".
QString kindergarten_report_title(const QString& name);

// The kindergarten's annual-inspection workbook for one record: sheets 表格1 to 表格3, the first
// holding the report of the record whose fields m1 to m50 are fields[0] to fields[49], titled
// after its name m2. False when fields does not hold 50 texts.
bool build_kindergarten_report(xls::Spreadsheet& sheet, const QStringList& fields);

// Builds that workbook and saves it at path, replacing a file there. False, with nothing
// written, when it cannot be saved (for instance the directory is missing).
bool save_kindergarten_report(const QStringList& fields, const QString& path);

}  // namespace inspection::report
