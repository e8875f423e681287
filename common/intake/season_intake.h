#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "common/bureau/bureau_program.h"
#include "common/intake/intake_results.h"
#include "common/intake/intake_roster.h"
#include "common/intake/submission_paths.h"
#include "common/record/program_layout.h"

namespace inspection::intake {

// What a season's intake takes in, and where: everything is read before it begins, so that a
// window's worker thread and the command-line tool start it alike.
struct SeasonIntake {
    ProgramLayout layout;
    const bureau::BureauProgram& program;
    SubmissionPaths found;                 // the files and the refusals of the path walk
    bool dry_run = false;                  // the same steps, the records added to a scratch file
    std::shared_ptr<const Roster> roster;  // none: completeness is not checked
    int year = 0;                          // the year the program's year check asks for
    QString scratch_prefix;                // names the dry run's scratch folder
};

// What the intake tells as it goes, on the thread that runs it. Each may be left empty.
struct SeasonIntakeListener {
    // Each row of the results as it is made, in the order of the results. The rows of records
    // are told as they are merged, before the commit that writes a group of them: when that
    // commit fails, the results end without them (see SeasonIntakeOutcome::results).
    std::function<void(const IntakeRow&)> row;
    // After each file: the files done, from the first, and the records imported so far (in a dry
    // run, those that would be).
    std::function<void(int files_done, int imported)> progress;
    // Asked before stop_requested: true when that will wait, so that the intake commits what it
    // merged first and holds no lock on the summary meanwhile.
    std::function<bool()> held;
    // Asked before each file and each record: true stops the intake there. It may wait while
    // held says so.
    std::function<bool()> stop_requested;
};

enum class SeasonIntakeEnd {
    completed,         // every file taken; the completeness checked when there is a roster
    stopped,           // asked to stop; what was imported is whole
    write_failed,      // a record could not be written; nothing of it is in the summary
    summary_unopened,  // nothing done: the summary (or in a dry run its scratch file) did not open
    summary_unread,    // every file taken, but the summary could not be read back
};

struct SeasonIntakeOutcome {
    SeasonIntakeEnd end = SeasonIntakeEnd::completed;
    // Every row: the files' records and refusals; after a completed run the 未上报 and 新增 rows;
    // after a stopped or failed one a row 未处理 for each file not finished.
    IntakeResults results;
    OpenError open_error = OpenError::none;     // why the summary did not open
    WriteError write_error = WriteError::none;  // why a record could not be written
    QStringList lock_holders;  // who kept it out, when another program's lock did and is known
};

// Takes the found files into the program directory's summary with the window's rules (see
// SubmissionIntake::take_in), then, when completed, reads the summary back and compares it with the
// roster. Every row is told to the listener as it is made. engine is the calling thread's (a
// window's worker makes one of its own); the summary may be open in it already, which saves
// opening it again, and every file is closed at the end.
SeasonIntakeOutcome take_in_season(RecordEngine& engine, const SeasonIntake& intake,
                                   const SeasonIntakeListener& listener);

}  // namespace inspection::intake
