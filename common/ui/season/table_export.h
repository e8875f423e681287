#pragma once

#include <QString>
#include <functional>

#include "common/analysis/result_table.h"

namespace inspection::ui {

class SeasonWork;

// Writes a table to the path in the format asked for, whole or not at all; false when it cannot.
using TableWriter = std::function<bool(const QString& path, analysis::ResultFormat format)>;

// "导出…" of a season window: a save dialog for a .csv or .xls file, suggested in 数据 under
// name, then the table written and the outcome told.
void export_table(SeasonWork& work, const QString& name, const TableWriter& write);

// The same for a result table as it stands, its sheet in a workbook named as the file suggested,
// which is named after the window.
void export_table(SeasonWork& work, const QString& name, analysis::ResultTable table);

}  // namespace inspection::ui
