#pragma once

#include <QByteArray>
#include <QString>

namespace inspection {

// The name SQLite opens the file at path by, in UTF-8 as SQLite takes names on every system.
// On Windows it is the path's long form (\\?\C:\...), which SQLite's file calls take at any
// length, as Qt's do.
QByteArray sqlite_file_name(const QString& path);

// The SQLite file layer (VFS) that opens such names; nullptr for SQLite's default. On Windows
// its long-path layer, whose only difference is that it takes names of any length.
const char* sqlite_file_layer();

}  // namespace inspection
