#pragma once

#include <QString>

namespace inspection {

// What a file is that did not open as a record file, as far as its size and first bytes tell.
// An encrypted record file starts with random salt and is a whole number of pages long; a file
// with a known header or another length cannot be one.
enum class ForeignFile {
    empty,           // 0 bytes
    plain_database,  // an SQLite database without encryption
    pdf,
    zip,  // also Word and Excel files of today, which are ZIP inside
    rar,
    seven_zip,
    office,  // a Word or Excel file of the older kind
    wrong_size,
    maybe_record_file,  // may be a record file with another password, or a damaged one
};

// The kind of the file at path (see native_path.h); maybe_record_file when it cannot be read.
ForeignFile foreign_file_kind(const QString& path);

}  // namespace inspection
