#pragma once

#include <QString>
#include <QStringList>

#include "tools/bureautool/exit_code.h"

namespace inspection::bureautool {

// compare YEAR [--report REPORT]: the district totals of the summary beside those of the archive
// of YEAR, computed in memory, and the records that appeared or disappeared; on the console, or
// in a CSV or .xls report.
ExitCode compare_command(const QString& program_dir, const QStringList& arguments);

}  // namespace inspection::bureautool
