#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "common/recordfile/record_engine.h"

namespace inspection::recordtool {

// Opens an existing record file of either layout and makes it current; field_count receives
// its layout. A file of neither layout is wrong_layout.
OpenError open_existing(RecordEngine& engine, const QString& path, const QString& password,
                        Trust trust, int& field_count);

// Why a file could not be opened, for the tool's users. Never names the password.
QString open_failure(OpenError error);

// The field names m1 … mN of a layout.
QStringList field_names(int field_count);

// "kindergarten" or "preschool class".
QString layout_name(int field_count);

// Every record of the current file in order; nothing when one could not be read.
std::optional<std::vector<QStringList>> read_records(RecordEngine& engine, int field_count);

// A whole record file, read with the full checks of a file from outside.
struct FileRecords {
    int field_count = 0;
    std::vector<QStringList> records;
};

// Opens path as untrusted and reads every record; on failure says why on standard error (with
// suffix appended) and gives nothing.
std::optional<FileRecords> read_checked_file(const QString& path, const QString& password,
                                             const QString& suffix = {});

}  // namespace inspection::recordtool
