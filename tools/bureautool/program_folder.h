#pragma once

#include <QString>
#include <variant>

#include "tools/bureautool/exit_code.h"

namespace inspection::bureautool {

// The program directory a command works on when --dir names none: the current directory, as
// from a build tree; an installed tool whose current directory holds no 基础库.edb takes the one
// of kgsummary's and pssummary's folders in the user's home that holds one, and says so on
// standard error. When none or both do, the reason is told with the folders looked at and the
// exit code is the answer: nothing may be done without knowing which summary is meant.
std::variant<QString, ExitCode> default_program_dir();

}  // namespace inspection::bureautool
