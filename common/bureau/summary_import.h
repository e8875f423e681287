#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "common/bureau/bureau_program.h"
#include "common/record/program_layout.h"

namespace inspection::bureau {

// What became of one record of an imported file.
enum class ImportedRecord { added, duplicate };

// Why an import stopped.
struct ImportFailure {
    enum class Where { summary_file, chosen_file, writing } where;
    OpenError error = OpenError::none;          // for the two files that did not open
    WriteError write_error = WriteError::none;  // for writing
};

// Whether the program takes the file at path in year: a program that takes only this year's
// files takes those whose path names the year (its digits stand somewhere in it).
bool takes_file_of_year(const BureauProgram& program, const QString& path, int year);

// Appends a record to the current file, the summary file, unless a record there holds its
// duplicate key already: the search and the append are one transaction that holds the file's
// write lock, so two programs merging into one summary never both append a record. Nothing when
// the write failed (the engine's last_write_error says why), which leaves nothing of the record
// in the file.
std::optional<ImportedRecord> merge_record(RecordEngine& engine, const RecordKind& kind,
                                           const QStringList& fields);

// The same inside a RecordTransaction on the summary file that the caller holds and commits, so
// that the records of a group are searched and appended under one write lock and written by one
// commit. Nothing when the append failed; the caller's transaction then rolls the group back.
std::optional<ImportedRecord> merge_in_transaction(RecordEngine& engine, const RecordKind& kind,
                                                   const QStringList& fields);

// Merges the records of a file from outside into the summary file 基础库.edb, record by record
// in order: a record whose duplicate key the summary file holds already is skipped, any other
// is appended with all its fields in one transaction. after_record is told of each record
// before the next is read (the window shows its message there). The summary file is opened as
// "汇总库" and the chosen file, read-only after its checks, as "上报库"; both are closed at the
// end, whatever happened. Nothing of a record that failed is left in the summary file.
std::optional<ImportFailure> import_records(
    RecordEngine& engine, const ProgramLayout& layout, const RecordKind& kind,
    const QString& chosen_file, const std::function<void(ImportedRecord)>& after_record);

}  // namespace inspection::bureau
