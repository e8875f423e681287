#pragma once

#include <QString>
#include <QStringList>

#include "tools/bureautool/command_help.h"
#include "tools/bureautool/exit_code.h"

namespace inspection::bureautool {

// compare YEAR [--report TABLE]: the district totals of the summary beside those of the archive
// of YEAR, computed in memory, and the records that appeared or disappeared; on the console, or
// in a CSV or .xls result table.
ExitCode compare_command(const QString& program_dir, const QStringList& arguments);

// What the help tells of compare.
extern const CommandHelp compare_help;

}  // namespace inspection::bureautool
