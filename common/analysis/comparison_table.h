#pragma once

#include <QString>

#include "common/bureau/summary_figures.h"
#include "tools/bureautool/report_table.h"

namespace inspection::bureautool {

// This year's summary beside the archive of an earlier year.
struct ComparisonReport {
    const bureau::SummaryFigures& now;
    const bureau::SummaryFigures& then;
    const bureau::YearComparison& comparison;
    int year;         // the archive's
    QString archive;  // its path
};

// The report whole or not at all. CSV: one line per statistics record and item (the records
// counted, then each totalled field) with this year's figure, the earlier year's, the change and
// the change in per cent, then one line per record that appeared or disappeared. An .xls
// workbook: one sheet under the statistics workbook's header, the four figures of the records
// counted and of each totalled field side by side, as numbers, the records that appeared or
// disappeared below. False, with path as it was, when it cannot be written.
bool write_comparison_report(const QString& path, ReportFormat format,
                             const ComparisonReport& report);

// For the console: the records per statistics record in both years, and the records that
// appeared or disappeared.
QString comparison_text(const ComparisonReport& report);

}  // namespace inspection::bureautool
