#pragma once

#include <QString>

#include "common/files/program_dir.h"
#include "common/recordfile/record_engine.h"
#include "common/settings/record_password.h"
#include "kgfill/record_slots.h"

namespace inspection::kgfill {

// What kgfill keeps for the whole run: the in-memory record, the file 修改数据 opens, and the
// record files the commands have left open.
struct ProgramState {
    explicit ProgramState(const QString& dir) : program_dir(dir) {}

    // The local record file 基础库.edb.
    QString local_record_file() const { return path_in(program_dir, QStringLiteral("基础库.edb")); }
    QString password() const { return record_password(program_dir); }
    // Opens the local record file as the program's own and makes it current.
    OpenError open_local_record_file() {
        return engine.open_record_file(local_record_file(), {}, password(),
                                       kindergarten_field_count);
    }

    const QString program_dir;
    RecordSlots record_slots;
    QString current_record_file;
    RecordEngine engine;
};

}  // namespace inspection::kgfill
