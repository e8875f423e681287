#pragma once

#include <QString>
#include <vector>

#include "common/analysis/result_table.h"
#include "common/bureau/roster_completeness.h"
#include "common/record/record_kind.h"

namespace inspection::ui {

// Records named in a list, as a result table: 区县, 名称 and, where the program's records have a
// code, 编码 (a preschool class is known by its name alone, so its list has no empty column).
analysis::ResultTable named_record_table(const RecordKind& kind, const QString& sheet_name,
                                         const std::vector<bureau::NamedRecord>& records);

// The heading over such a list: what it lists and how many, "未上报（3）".
QString list_heading(const QString& what, std::size_t count);

}  // namespace inspection::ui
