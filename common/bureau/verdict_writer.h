#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

#include "common/record/field_range.h"
#include "common/record/program_layout.h"
#include "common/record/record_kind.h"
#include "common/recordfile/record_engine.h"

namespace inspection::bureau {

// A record a verdict is meant for, as the officer saw it: its place in the summary, its
// duplicate key, and the verdict it showed. A summary changed meanwhile is then noticed rather
// than written over: another record at that place, or a verdict a colleague gave since.
struct VerdictTarget {
    int record;
    QString key;
    QString verdict;       // the verdict item's text; empty when none was set
    QString verdict_date;  // as stored
};

// The target of record (from 1) as its fields stand.
VerdictTarget verdict_target(const RecordKind& kind, int record, const FieldText& field);

// The verdict item's text of a record as its fields stand; empty when none is set.
QString stored_verdict(const RecordKind& kind, const FieldText& field);

// A target whose verdict is no longer the one the officer saw: what it holds now.
struct ChangedVerdict {
    QString name;
    QString key;
    QString verdict;  // empty when none is set
    QString verdict_date;
};

enum class VerdictResult {
    stored,
    moved,            // a target's place holds another record
    verdict_changed,  // a target's verdict changed since the officer saw it
    history_failed,   // the verdict history could not be joined
    write_failed,
};

struct VerdictOutcome {
    VerdictResult result = VerdictResult::stored;
    WriteError write_error = WriteError::none;  // why, for write_failed
    OpenError history_error = OpenError::none;  // why, for history_failed
    std::vector<ChangedVerdict> changed;        // for verdict_changed, in the targets' order
};

// Stores the verdict item (from 0) and its date into every target of the engine's current file:
// the verdict's flags, the date as date_text writes it, and an entry stamped now in the verdict
// history of layout's directory, all in one transaction that first checks every target. Either
// every target and its entry are written, or nothing is. step, when given, is called as each
// target has been checked and again as it has been written: twice as many steps as targets.
VerdictOutcome store_verdicts(RecordEngine& engine, const RecordKind& kind,
                              const ProgramLayout& layout,
                              const std::vector<VerdictTarget>& targets, int item, QDate date,
                              const QDateTime& now, const std::function<void()>& step = {});

}  // namespace inspection::bureau
