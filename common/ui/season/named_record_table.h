#pragma once

#include <QString>
#include <vector>

#include "common/analysis/result_table.h"
#include "common/bureau/roster_completeness.h"

namespace inspection::ui {

// Records named in a list, as a result table: 区县, 名称, 编码. A preschool class has no code: its
// 编码 stays empty, as in every other list of the programs.
analysis::ResultTable named_record_table(const QString& sheet_name,
                                         const std::vector<bureau::NamedRecord>& records);

// The heading over such a list: what it lists and how many, "未上报（3）".
QString list_heading(const QString& what, std::size_t count);

}  // namespace inspection::ui
