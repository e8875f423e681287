#pragma once

#include "common/analysis/result_table.h"
#include "common/bureau/roster_completeness.h"

namespace inspection::intake {

// Per district against the roster, the whole city first: 区县, 名册, 已上报 (of the roster's, those
// in the summary), 未上报 and 新增, as 上报情况 and the tool's console show it.
analysis::ResultTable completeness_table(const bureau::Completeness& completeness);

}  // namespace inspection::intake
