#pragma once

#include <QString>
#include <QTemporaryDir>

#include "common/record/kindergarten_fields.h"
#include "common/record/program_layout.h"
#include "common/recordfile/record_engine.h"

namespace inspection::test_support {

// A program directory in a fresh temporary directory: an empty 基础库.edb of the given layout
// (kindergarten unless told), and the directories 数据 and 历年数据. Removed afterwards.
class TemporaryProgramDir {
public:
    explicit TemporaryProgramDir(int field_count = kindergarten_field_count);

    QString path() const { return dir_.path(); }
    // A path below the directory, such as "基础库.edb" or "历年数据/2019年x上报数据库.edb".
    QString file(const QString& relative) const;
    QString local_record_file() const { return file(base_record_file_name.toString()); }
    // The password the programs open this directory's record files with.
    QString password() const;

private:
    QTemporaryDir dir_;
};

}  // namespace inspection::test_support
