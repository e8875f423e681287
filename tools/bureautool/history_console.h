#pragma once

#include <QString>

#include "common/analysis/result_table.h"

namespace inspection::bureautool {

// Writes to standard output a table's header and rows, tab-separated, one line each, then the
// ending; the rows as they come, a megabyte of text at a time, never the whole text at once.
// False when standard output fails.
bool write_table_text(const QStringList& columns, const analysis::ResultRows& rows,
                      const QString& ending);

// The line after the verdict history's entries: how many were listed (shown of recorded when a
// filter chose them), or that no verdict has been recorded yet.
QString history_count_text(std::size_t shown, std::size_t recorded, bool filtered);

}  // namespace inspection::bureautool
