#pragma once

#include <QDateTime>

#include "common/record/program_layout.h"

namespace inspection::bureau {

// How many copies of the summary file 备份 keeps: the newest.
inline constexpr int kept_summary_backups = 5;

// Copies the summary file 基础库.edb atomically into 备份 as 基础库-<yyyyMMdd-HHmmss>.edb,
// stamped with taken_at, making the folder when missing, then removes all but the newest
// kept_summary_backups copies. False when the copy could not be made: nothing was removed then.
bool back_up_summary(RecordEngine& engine, const ProgramLayout& layout, const QDateTime& taken_at);

}  // namespace inspection::bureau
