#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "common/bureau/bureau_program.h"
#include "common/bureau/summary_import.h"
#include "common/record/program_layout.h"

namespace inspection::bureau {

// Why an intake merged nothing of a file.
enum class FileRefusal {
    not_opened,       // the checks of a chosen file refused it, or it vanished
    not_this_year,    // the program's year check
    summary_file,     // the summary file of the program directory itself
    statistics_file,  // the statistics file of the program directory itself
    no_records,       // a sound record file that holds no record
};

// What an intake tells, file after file in the order given.
struct IntakeListener {
    std::function<void(const QString& path, const QStringList& fields, ImportedRecord)> record;
    // error says why a file did not open; none for the other refusals.
    std::function<void(const QString& path, FileRefusal, OpenError error)> refused;
    // After each file, merged or refused.
    std::function<void()> file_done;
    // Asked before each file and each record: true stops the intake there.
    std::function<bool()> stop_requested;
};

enum class IntakeEnd { completed, stopped, write_failed };

// Merges the files, in the order given, into the summary file that is open and current in
// engine, as the window's import merges a chosen file: the program's year check on the file's
// absolute path, the file opened and checked as a chosen file, each record merged on its own
// (merge_record); a file that opens but holds no record is refused as no_records. Paths that are
// not all UTF-8 are found by their exact bytes (see native_path.h). The files are opened and
// read on every core meanwhile; only this thread
// writes. A record merged is committed at once, so an intake stopped anywhere leaves whole
// records, and the same intake again finds those as duplicates. write_failed: a record could not
// be written (nothing of it is in the file), and the intake ended there.
IntakeEnd take_in_submissions(RecordEngine& engine, const ProgramLayout& layout,
                              const BureauProgram& program, int year, const QStringList& paths,
                              const IntakeListener& listener);

}  // namespace inspection::bureau
