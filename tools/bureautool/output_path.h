#pragma once

#include <QString>
#include <optional>

#include "tools/bureautool/exit_code.h"

namespace inspection::bureautool {

// Whether a file can be written at path: its folder exists and takes a new file, and path is not
// a folder. Tried before anything is read or imported, with a file that is removed at once.
bool output_writable(const QString& path);

// The refusal of the --report value of a command that writes a result table, before it reads
// anything: a usage error for an ending other than .csv or .xls, nothing done (told on standard
// error, with the outcome after it when given) when the table cannot be written there; nothing
// when there is no table to write or it may be written.
std::optional<ExitCode> refuse_table_path(const std::optional<QString>& path,
                                          const QString& outcome = {});

}  // namespace inspection::bureautool
