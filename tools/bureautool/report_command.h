#pragma once

#include <QString>
#include <QStringList>

#include "tools/bureautool/exit_code.h"

namespace inspection::bureautool {

// report [--compare YEAR] OUT.pdf: the leadership's A4 report of the summary, with the change
// per district against the archive of YEAR when asked for.
ExitCode report_command(const QString& program_dir, const QStringList& arguments);

}  // namespace inspection::bureautool
