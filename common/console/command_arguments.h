#pragma once

#include <QStringList>

namespace inspection {

// The program's command line as the user typed it, the program's name first. On POSIX each
// argument keeps its exact bytes (see native_path.h); on Windows it is read in UTF-16, where
// argv would hold the ANSI code page and lose every character outside it.
QStringList command_arguments(int argc, char** argv);

}  // namespace inspection
