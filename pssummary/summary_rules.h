#pragma once

#include "common/bureau/bureau_rules.h"
#include "common/bureau/summary_workbook.h"
#include "common/statistics/district_statistics.h"

namespace inspection::pssummary {

// The preschool-class summary: records of the preschool-class layout, told apart and found by
// their class name.
const bureau::BureauRules& summary_rules();

// The summary and statistics workbooks: twenty columns under a three-row header block, title and
// seal rows over A to BE.
const bureau::SummaryWorkbookLayout& summary_workbooks();

// The statistics total the verdicts, classes, children and staff.
const statistics::StatisticsLayout& statistics_layout();

}  // namespace inspection::pssummary
