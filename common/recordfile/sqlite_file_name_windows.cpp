/*
 * Pairs the long form of the path with win32-longpath, the SQLite layer that takes it.
 */
#include "common/recordfile/sqlite_file_name.h"

#include "common/files/long_path_windows.h"

namespace inspection {

QByteArray sqlite_file_name(const QString& path) { return long_native_path(path).toUtf8(); }

const char* sqlite_file_layer() { return "win32-longpath"; }

}  // namespace inspection
