#pragma once

#include "common/bureau/bureau_rules.h"
#include "common/bureau/summary_workbook.h"
#include "common/statistics/district_statistics.h"

namespace inspection::kgsummary {

// The kindergarten summary: records of the kindergarten layout, told apart by their code, found
// by part of their name or by their code.
const bureau::BureauRules& summary_rules();

// The summary and statistics workbooks: the kindergarten report's sheet with title and seal rows
// over A to BE.
const bureau::SummaryWorkbookLayout& summary_workbooks();

// The statistics total the verdicts, natures, grades, areas, children and staff.
const statistics::StatisticsLayout& statistics_layout();

}  // namespace inspection::kgsummary
