#pragma once

#include "common/record/preschool_fields.h"
#include "common/report/report_sheet.h"

// The bureau's workbooks of preschool-class records: twenty columns under a three-row header
// block. Rows and columns count from 1, as in the spreadsheet's own A1 addresses.
namespace inspection::report {

// Rows 3 to 5 are the header block, row 6 the column numbers, row 7 on the records.
inline constexpr int preschool_column_number_row = 6;

// The header block, range by range in order.
std::span<const HeaderRange> preschool_header();
// Title and seal rows over A to BE; column k shows field mk of a preschool-class record.
ReportLayout preschool_summary_layout();

}  // namespace inspection::report
