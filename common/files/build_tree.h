#pragma once

#include <QString>

namespace inspection {

// Whether dir lies in a CMake build tree: it or a folder above it holds CMakeCache.txt. A tool
// run from where it was built keeps the developer's ways (the current directory); an installed
// one looks for the user's own folders.
bool in_build_tree(const QString& dir);

}  // namespace inspection
