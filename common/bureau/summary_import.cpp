/*
 * Merges the records of a chosen file into the summary file, skipping those whose duplicate key is
 * already there. Both files are open in one engine under an alias each, and the loop switches
 * between them: read from the chosen file, then search and append in the summary. Each record is
 * committed on its own, so those merged before a failure stay in the summary.
 */
#include "common/bureau/summary_import.h"

#include <QStringList>

namespace inspection::bureau {

namespace {

const QString summary_alias = QStringLiteral("汇总库");
const QString chosen_alias = QStringLiteral("上报库");

std::optional<ImportFailure> import_opened_files(
    RecordEngine& engine, const RecordKind& kind,
    const std::function<void(ImportedRecord)>& after_record) {
    const int count = engine.record_count();
    for (int i = 1; i <= count; ++i) {
        // The previous round left the summary current, so the chosen file has to be selected again
        // before each read.
        if (!engine.set_current_record_file(chosen_alias) || !engine.go_to_record(i)) {
            return ImportFailure{ImportFailure::Where::chosen_file, OpenError::unreadable};
        }
        const QStringList fields = engine.read_record();
        if (!engine.set_current_record_file(summary_alias)) {
            return ImportFailure{ImportFailure::Where::writing};
        }
        const std::optional<ImportedRecord> merged = merge_record(engine, kind, fields);
        if (!merged)
            return ImportFailure{.where = ImportFailure::Where::writing,
                                 .write_error = engine.last_write_error()};
        // Reached only after the commit, so a caller that counts here counts nothing that was not
        // stored.
        after_record(*merged);
    }
    return std::nullopt;
}

}  // namespace

// The year may stand anywhere in the path, a folder name included: for 2023, "2023/a.edb" is taken
// as well as "a2023.edb".
bool takes_file_of_year(const BureauProgram& program, const QString& path, int year) {
    return !program.year_in_path || path.contains(QString::number(year));
}

std::optional<ImportedRecord> merge_record(RecordEngine& engine, const RecordKind& kind,
                                           const QStringList& fields) {
    // The search and the append are one write transaction, so that another program merging the
    // same record cannot append it between them.
    RecordTransaction transaction(engine);
    if (!transaction.active()) return std::nullopt;
    const std::optional<ImportedRecord> merged = merge_in_transaction(engine, kind, fields);
    // A duplicate's transaction is ended by a commit too, as a rollback would reread the records
    // it left unchanged.
    if (!merged || !transaction.commit()) return std::nullopt;
    return merged;
}

// Works on the current file and expects the caller to have begun a transaction and to commit it.
// Records appended earlier are found too, so a key that occurs twice in the chosen file is added
// once and then reported as a duplicate.
std::optional<ImportedRecord> merge_in_transaction(RecordEngine& engine, const RecordKind& kind,
                                                   const QStringList& fields) {
    if (engine.find_record(kind.duplicate_key, fields.value(kind.duplicate_key - 1))) {
        return ImportedRecord::duplicate;
    }
    if (!engine.append_record(fields)) return std::nullopt;
    return ImportedRecord::added;
}

std::optional<ImportFailure> import_records(
    RecordEngine& engine, const ProgramLayout& layout, const RecordKind& kind,
    const QString& chosen_file, const std::function<void(ImportedRecord)>& after_record) {
    std::optional<ImportFailure> failure;
    // The summary is opened first, so when both files would fail, the summary's error is the one
    // reported.
    if (const OpenError error = layout.open(engine, layout.base_record_file(), summary_alias);
        error != OpenError::none) {
        failure = ImportFailure{ImportFailure::Where::summary_file, error};
    } else if (const OpenError error = layout.open_from_outside(engine, chosen_file, chosen_alias);
               error != OpenError::none) {
        failure = ImportFailure{ImportFailure::Where::chosen_file, error};
    } else {
        failure = import_opened_files(engine, kind, after_record);
    }
    // Runs after success and failure alike, so the caller has to open the summary file again
    // before using it.
    engine.close_all_record_files();
    return failure;
}

}  // namespace inspection::bureau
