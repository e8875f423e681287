#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>
#include <vector>

#include "common/record/kindergarten_fields.h"
#include "common/recordfile/record_engine.h"
#include "common/settings/record_password.h"

namespace inspection::test_support {

// A record as its field texts, field 1 first.
using Record = QStringList;

// Field n (from 1) of a record, as the programs number fields.
inline QString& field(Record& record, int number) { return record[number - 1]; }
inline const QString& field(const Record& record, int number) { return record.at(number - 1); }

// A temporary directory for the record files of one test, removed afterwards.
class RecordFileDir {
public:
    QString path(const QString& name) const { return dir_.filePath(name); }
    // A new empty record file of the layout; empty when it cannot be made.
    QString create(const QString& name, int field_count = kindergarten_field_count,
                   const QString& password = default_record_password()) const;

private:
    QTemporaryDir dir_;
};

// The bytes of a file; empty when it cannot be read.
QByteArray file_bytes(const QString& path);

// Every entry of a directory, hidden ones included, in name order: a temporary or journal file
// left behind shows here.
QStringList directory_entries(const QString& dir);

// Replaces the content of a file; the test fails when it cannot.
void write_bytes(const QString& path, const QByteArray& bytes);

// The record whose field n holds prefix + n, so that a torn or misplaced field shows.
Record numbered_record(const QString& prefix, int field_count);

// Appends numbered_record(prefix, field_count) to the current file in one commit.
bool append_record(RecordEngine& engine, const QString& prefix, int field_count);

// Every record of a record file, read through an engine of its own; nothing when the file does
// not open or a record cannot be read.
std::optional<std::vector<Record>> read_records(const QString& path, const QString& password,
                                                int field_count = kindergarten_field_count,
                                                Trust trust = Trust::own);

// Replaces every record of an existing record file by the given ones, in one commit; records
// shorter than the layout are filled with empty fields. False when any step fails.
bool write_records(const QString& path, const QString& password, const std::vector<Record>& records,
                   int field_count = kindergarten_field_count);

// Creates a record file of the layout holding the records, as the programs' set-up does.
bool make_record_file(const QString& path, const QString& password,
                      const std::vector<Record>& records,
                      int field_count = kindergarten_field_count);

}  // namespace inspection::test_support
