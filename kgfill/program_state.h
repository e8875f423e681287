#pragma once

#include <QString>
#include <optional>

#include "common/record/kindergarten_fields.h"
#include "common/record/program_layout.h"
#include "common/recordfile/record_engine.h"
#include "kgfill/record_slots.h"

namespace inspection::kgfill {

// What kgfill keeps for the whole run: the in-memory record, the file 修改数据 opens, and the
// engine each command opens its record files with (closed again when the command is done).
struct ProgramState {
    explicit ProgramState(const QString& dir) : layout(dir, kindergarten_field_count) {}

    // The local record file 基础库.edb.
    QString local_record_file() const { return layout.base_record_file(); }
    // Opens the local record file as the program's own and makes it current.
    OpenError open_local_record_file() { return layout.open(engine, local_record_file()); }

    const ProgramLayout layout;
    RecordSlots record_slots;
    QString current_record_file;
    // The year of current_record_file while it names a year archive.
    std::optional<int> current_archive_year;
    RecordEngine engine;
};

}  // namespace inspection::kgfill
