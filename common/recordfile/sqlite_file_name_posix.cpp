/*
 * Passes the path on unchanged as UTF-8, with SQLite's default layer.
 */
#include "common/recordfile/sqlite_file_name.h"

namespace inspection {

QByteArray sqlite_file_name(const QString& path) { return path.toUtf8(); }

const char* sqlite_file_layer() { return nullptr; }

}  // namespace inspection
