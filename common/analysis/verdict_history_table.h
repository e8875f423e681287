#pragma once

#include <functional>
#include <vector>

#include "common/analysis/result_table.h"
#include "common/bureau/verdict_history.h"
#include "common/record/record_kind.h"

namespace inspection::analysis {

// The verdict history of a summary of the kind as a result table, one row per entry in the order
// given: 时间, 用户, 程序, 区县, 名称, 编码 (kindergartens only: a class is known by its name),
// 原结果, 新结果, 年检日期; a record that had no verdict before shows 未年检.
ResultTable verdict_history_table(const RecordKind& kind,
                                  const std::vector<bureau::VerdictEntry>& entries);

// The same table's head without rows, and its rows handed to take one at a time, in order: a
// season's history of tens of thousands of entries is written without being held as a table.
ResultTable verdict_history_head(const RecordKind& kind);
void for_each_verdict_history_row(const RecordKind& kind,
                                  const std::vector<bureau::VerdictEntry>& entries,
                                  const std::function<void(const QStringList& row)>& take);

}  // namespace inspection::analysis
