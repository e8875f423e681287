/*
 * Writes one verdict into many records within a single transaction, with a history entry for each.
 */
#include "common/bureau/bulk_verdict.h"

#include "common/bureau/verdict_history.h"
#include "common/text/date_text.h"

namespace inspection::bureau {

BulkVerdictOutcome store_verdicts(RecordEngine& engine, const RecordKind& kind,
                                  const ProgramLayout& layout,
                                  const std::vector<VerdictTarget>& targets, int item, QDate date,
                                  const QDateTime& now) {
    const auto failed = [&engine] {
        return BulkVerdictOutcome{BulkVerdictResult::write_failed, engine.last_write_error()};
    };
    // Opened before the transaction, so a history that cannot be used ends the call before any
    // record is touched.
    VerdictHistory history(engine, layout, kind, now);
    if (history.error() != WriteError::none) {
        return {BulkVerdictResult::write_failed, history.error()};
    }
    RecordTransaction transaction(engine);
    if (!transaction.active()) return failed();
    const QString day = date_text(date);
    for (const VerdictTarget& target : targets) {
        // A place that no longer exists is treated like one that holds another key. Returning here
        // skips the commit, so targets already written do not stand.
        if (!engine.go_to_record(target.record) ||
            engine.read_field(kind.duplicate_key) != target.key) {
            return {BulkVerdictResult::changed_meanwhile, WriteError::none};
        }
        // Appended while the record's flags still hold the old verdict; the loop below overwrites
        // them.
        if (!history.append(item, day)) return failed();
        // Writes the whole group, not just the chosen flag, so that no earlier verdict stays set.
        for (int n = kind.verdicts.first; n <= kind.verdicts.last; ++n) {
            if (!engine.write_field(n, flag_text(kind.verdicts, item, n))) return failed();
        }
        if (!engine.write_field(kind.verdict_date, day)) return failed();
    }
    if (!transaction.commit()) return failed();
    return {};
}

}  // namespace inspection::bureau
