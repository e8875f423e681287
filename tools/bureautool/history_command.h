#pragma once

#include <QString>
#include <QStringList>

#include "tools/bureautool/command_help.h"
#include "tools/bureautool/exit_code.h"

namespace inspection::bureautool {

// history [--district 区县] [--name 文字] [--from 日期] [--to 日期] [--report TABLE]: the entries
// of the directory's verdict history, newest first, on the console or in a CSV or .xls result
// table; nothing is written into any record file.
ExitCode history_command(const QString& program_dir, const QStringList& arguments);

// What the help tells of history.
extern const CommandHelp history_help;

}  // namespace inspection::bureautool
