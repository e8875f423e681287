#pragma once

#include <QString>
#include <QStringList>

#include "tools/bureautool/command_help.h"
#include "tools/bureautool/exit_code.h"

namespace inspection::bureautool {

// bureautool check [--report TABLE]: every record of the directory's summary against the record
// rules; nothing is written into any record file.
ExitCode check_command(const QString& program_dir, const QStringList& arguments);

// What the help tells of check.
extern const CommandHelp check_help;

}  // namespace inspection::bureautool
