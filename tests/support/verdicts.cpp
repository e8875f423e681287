/*
 * Opens the record files of a program directory with an engine of its own, moves to one record and
 * stores a verdict for that single record through the bureau's writer.
 */
#include "support/verdicts.h"

#include <QDateTime>

#include "common/bureau/verdict_writer.h"

namespace inspection::test_support {

bool give_verdict(const QString& program_dir, const RecordKind& kind, int record, int item,
                  QDate date) {
    const ProgramLayout layout(program_dir, kind.field_count);
    RecordEngine engine;
    if (layout.open(engine, layout.base_record_file()) != OpenError::none ||
        !engine.go_to_record(record)) {
        return false;
    }
    // The callback reads the engine's current record, so go_to_record has to succeed first.
    const bureau::VerdictTarget target =
        bureau::verdict_target(kind, record, [&engine](int n) { return engine.read_field(n); });
    // The time of day is fixed, so the stored moment depends on date alone, not on the clock.
    return bureau::store_verdicts(engine, kind, layout, {target}, item, date,
                                  QDateTime(date, QTime(9, 30)))
               .result == bureau::VerdictResult::stored;
}

}  // namespace inspection::test_support
