/*
 * Gives one verdict to a list of records in two passes inside one transaction. The first pass
 * compares each record with what its target remembers, and the second writes the history entry,
 * the flags and the date. Every way out before the commit goes through ended or failed, which put
 * the reason into the outcome. stored_verdict serves both verdict_target and the check, so the two
 * texts compared are made alike.
 */
#include "common/bureau/verdict_writer.h"

#include "common/bureau/verdict_history.h"
#include "common/record/value_lists.h"
#include "common/text/date_text.h"

namespace inspection::bureau {

QString stored_verdict(const RecordKind& kind, const FieldText& field) {
    const std::optional<int> item = chosen_item(kind.verdicts, field);
    return item ? verdict_items().value(*item) : QString();
}

VerdictTarget verdict_target(const RecordKind& kind, int record, const FieldText& field) {
    return {record, field(kind.duplicate_key), stored_verdict(kind, field),
            field(kind.verdict_date)};
}

VerdictOutcome store_verdicts(RecordEngine& engine, const RecordKind& kind,
                              const ProgramLayout& layout,
                              const std::vector<VerdictTarget>& targets, int item, QDate date,
                              const QDateTime& now, const std::function<void()>& step) {
    VerdictOutcome outcome;
    const auto ended = [&outcome](VerdictResult result) {
        outcome.result = result;
        return outcome;
    };
    // Takes the engine's last write error at once, while the failed step is still the latest one.
    const auto failed = [&] {
        outcome.write_error = engine.last_write_error();
        return ended(VerdictResult::write_failed);
    };
    VerdictHistory history(engine, layout, kind, now);
    if (history.error() != OpenError::none) {
        outcome.history_error = history.error();
        return ended(VerdictResult::history_failed);
    }
    // The checks read inside the write transaction, so no other program can give a verdict
    // between a check and the writes.
    RecordTransaction transaction(engine);
    if (!transaction.active()) return failed();
    // Reads from whichever record is current, so it is of use only after go_to_record.
    const FieldText stored = [&engine](int number) { return engine.read_field(number); };
    for (const VerdictTarget& target : targets) {
        if (!engine.go_to_record(target.record) ||
            engine.read_field(kind.duplicate_key) != target.key) {
            // A moved record ends the command at once, whereas changed verdicts are gathered over
            // all targets so that the message can name each of them.
            return ended(VerdictResult::moved);
        }
        const QString verdict = stored_verdict(kind, stored);
        const QString verdict_date = engine.read_field(kind.verdict_date);
        if (verdict != target.verdict || verdict_date != target.verdict_date) {
            outcome.changed.push_back(
                {engine.read_field(kind.name), target.key, verdict, verdict_date});
        }
        if (step) step();
    }
    if (!outcome.changed.empty()) return ended(VerdictResult::verdict_changed);
    const QString day = date_text(date);
    for (const VerdictTarget& target : targets) {
        if (!engine.go_to_record(target.record)) return failed();
        // The entry comes before the flags because append reads the old verdict from the current
        // record; after the loop below it would find the new one.
        if (!history.append(item, day)) return failed();
        // Every flag of the range is written, not just the chosen one, so that the flag of an
        // earlier verdict does not stay set.
        for (int n = kind.verdicts.first; n <= kind.verdicts.last; ++n) {
            if (!engine.write_field(n, flag_text(kind.verdicts, item, n))) return failed();
        }
        if (!engine.write_field(kind.verdict_date, day)) return failed();
        if (step) step();
    }
    if (!transaction.commit()) return failed();
    return ended(VerdictResult::stored);
}

}  // namespace inspection::bureau
