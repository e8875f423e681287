#pragma once

#include <QString>

#include "common/analysis/result_table.h"

namespace inspection::bureautool {

// For the console: the table's header and rows, tab-separated, one line each.
QString table_text(const analysis::ResultTable& table);

// The line after the verdict history's entries: how many were listed (shown of recorded when a
// filter chose them), or that no verdict has been recorded yet.
QString history_count_text(std::size_t shown, std::size_t recorded, bool filtered);

}  // namespace inspection::bureautool
