#pragma once

#include <QString>
#include <QStringList>

#include "tools/bureautool/command_help.h"
#include "tools/bureautool/exit_code.h"

namespace inspection::bureautool {

// report [--compare YEAR] OUT.pdf: the summary's inspection report (年检报告), an A4 PDF for the
// leadership, with the change per district against the archive of YEAR when asked for.
ExitCode report_command(const QString& program_dir, const QStringList& arguments);

// What the help tells of report.
extern const CommandHelp report_help;

}  // namespace inspection::bureautool
