#pragma once

#include <QString>
#include <QTemporaryDir>
#include <optional>
#include <vector>

#include "common/recordfile/record_engine.h"
#include "common/record/kindergarten_fields.h"

namespace inspection::test_support {

// A record as a list of field texts, field 1 first.
using Record = std::vector<QString>;

// A program directory in a fresh temporary directory: an empty 基础库.edb of the given layout
// (kindergarten unless told), and the directories 数据 and 历年数据. Removed afterwards.
class TemporaryProgramDir {
public:
    explicit TemporaryProgramDir(int field_count = kindergarten_field_count);

    QString path() const { return dir_.path(); }
    // A path below the directory, such as "基础库.edb" or "历年数据/2019年x上报数据库.edb".
    QString file(const QString& relative) const;
    QString local_record_file() const { return file(QStringLiteral("基础库.edb")); }
    // The password the programs open this directory's record files with.
    QString password() const;

private:
    QTemporaryDir dir_;
};

// Every record of a record file, read through an engine of its own; nothing when the file does
// not open.
std::optional<std::vector<Record>> read_records(const QString& path, const QString& password,
                                                int field_count = kindergarten_field_count);

// Replaces every record of an existing record file by the given ones; records shorter than the
// layout are filled with empty fields. False when any step fails.
bool write_records(const QString& path, const QString& password, const std::vector<Record>& records,
                   int field_count = kindergarten_field_count);

}  // namespace inspection::test_support
