#pragma once

#include <QString>

#include "common/bureau/summary_browser.h"
#include "common/record/preschool_fields.h"
#include "common/record/program_layout.h"
#include "common/recordfile/record_engine.h"
#include "pssummary/summary_rules.h"

namespace inspection::pssummary {

// What pssummary keeps for the whole run: its files, the record files the commands have left
// open, and where browsing stands (current_record_file, browse_position, browse_count and the
// record shown).
struct ProgramState {
    explicit ProgramState(const QString& dir)
        : layout(dir, preschool_field_count), browser(engine, layout, summary_rules()) {}

    const ProgramLayout layout;
    RecordEngine engine;
    bureau::SummaryBrowser browser;
};

}  // namespace inspection::pssummary
