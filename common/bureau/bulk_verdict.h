#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <vector>

#include "common/record/program_layout.h"
#include "common/record/record_kind.h"
#include "common/recordfile/record_engine.h"

namespace inspection::bureau {

// A record a verdict is meant for: its place in the summary and its duplicate key as read there,
// so that a summary changed meanwhile is noticed rather than written into the wrong record.
struct VerdictTarget {
    int record;
    QString key;
};

enum class BulkVerdictResult { stored, changed_meanwhile, write_failed };

struct BulkVerdictOutcome {
    BulkVerdictResult result = BulkVerdictResult::stored;
    WriteError write_error = WriteError::none;
};

// Stores the verdict item (from 0) and its date into every target of the engine's current file,
// as the single verdict is stored (the verdict's flags, the date as date_text writes it, an
// entry stamped now in the verdict history of layout's directory), all in one transaction:
// either every target and its entry are written afterwards or none. A target whose place no
// longer holds its key stops it with changed_meanwhile.
BulkVerdictOutcome store_verdicts(RecordEngine& engine, const RecordKind& kind,
                                  const ProgramLayout& layout,
                                  const std::vector<VerdictTarget>& targets, int item, QDate date,
                                  const QDateTime& now);

}  // namespace inspection::bureau
