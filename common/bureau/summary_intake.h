#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "common/bureau/bureau_program.h"
#include "common/bureau/submission_reader.h"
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
    // Each record as it is merged, before the commit that writes it.
    std::function<void(const QString& path, const QStringList& fields, ImportedRecord)> record;
    // error says why a file did not open; none for the other refusals.
    std::function<void(const QString& path, FileRefusal, OpenError error)> refused;
    // After each file, merged or refused.
    std::function<void()> file_done;
    // After each commit: everything told so far is in the summary file.
    std::function<void()> committed;
    // Asked before stop_requested; true when that will wait, so that the records merged so far
    // are committed first and no write lock is held meanwhile. May be left empty.
    std::function<bool()> held;
    // Asked before each file and each record: true stops the intake there. It may wait (a
    // window holding the intake while its officer decides) when held said so first.
    std::function<bool()> stop_requested;
};

enum class IntakeEnd { completed, stopped, write_failed };

// A dry run's files, open in the engine by these aliases: the summary, only read, and the file
// that takes the records the run would add, current.
struct TrialFiles {
    QString summary;
    QString added;
};

// The files of an intake, in the order given: those the program refuses before reading them
// (the directory's own files, the program's year check on the file's absolute path), and the
// others opened and checked as a chosen file and read on every core from the moment it is made,
// so that opening the summary meanwhile costs no time of its own. Paths that are not all UTF-8
// are found by their exact bytes (see native_path.h).
class SubmissionIntake {
public:
    SubmissionIntake(const ProgramLayout& layout, const BureauProgram& program, int year,
                     const QStringList& paths);

    // Merges the files into the summary file that is open and current in engine, as the window's
    // import merges a chosen file: each record on its own (merge_in_transaction); a file that
    // opens but holds no record is refused as no_records. Only this thread writes. The records of
    // the files read already when the last commit ended are merged in one transaction, at most a
    // few hundred of them, and committed together, so that the commits keep pace with the cores
    // however slow each is; an intake stopped anywhere commits what it merged, which leaves whole
    // records, and the same intake again finds those as duplicates. A commit the intake never
    // made (a kill) leaves its records out, and the same intake again adds them. write_failed: a
    // record or a commit could not be written, and the intake ended there; nothing told since the
    // last committed is in the file. With trial files, the records go to the added file and a
    // record is a duplicate when either holds its key. Once only.
    IntakeEnd take_in(RecordEngine& engine, const IntakeListener& listener,
                      const std::optional<TrialFiles>& trial = std::nullopt);

private:
    const BureauProgram& program_;
    const QStringList paths_;
    std::vector<std::optional<FileRefusal>> refusals_;  // per path: none, read
    SubmissionReader reader_;
};

}  // namespace inspection::bureau
