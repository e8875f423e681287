#include "common/intake/season_intake.h"

#include <algorithm>

#include "common/bureau/summary_intake.h"
#include "common/files/native_path.h"
#include "common/files/scratch_folder.h"
#include "common/intake/intake_refusals.h"

namespace inspection::intake {
namespace {

// A dry run's files in the engine: the summary, only read, and the scratch file beside it that
// takes the records the run would add.
const bureau::TrialFiles trial_files{.summary = QStringLiteral("汇总库"),
                                     .added = QStringLiteral("试运行新增")};

// Opens the summary: the program directory's own, or given a scratch folder (a dry run) the
// summary to read and, current, an empty file of its layout there, so that the dry run goes
// through the very same steps, finds duplicates in both, and leaves the summary as it was.
OpenError open_summary_to_write(RecordEngine& engine, const ProgramLayout& layout,
                                const std::optional<ScratchFolder>& scratch) {
    if (!scratch) return layout.open(engine, layout.base_record_file());
    if (const OpenError error = layout.open(engine, layout.base_record_file(), trial_files.summary);
        error != OpenError::none) {
        return error;
    }
    const QString added = scratch->file_path(base_record_file_name.toString());
    if (!scratch->is_valid() ||
        !create_record_file(added, layout.password(), layout.field_count())) {
        return OpenError::unreadable;
    }
    const OpenError error = layout.open(engine, added, trial_files.added);
    // The scratch file goes with the run: its writes need not outlast it.
    if (error == OpenError::none && !engine.commit_without_waiting_for_disk()) {
        return OpenError::unreadable;
    }
    return error;
}

// The summary's records as the run left them: in a dry run the summary's and then those the run
// would have added, as they would stand in it.
std::optional<std::vector<bureau::NamedRecord>> summary_after(RecordEngine& engine,
                                                              const RecordKind& kind,
                                                              bool dry_run) {
    if (!dry_run) return bureau::read_named_records(engine, kind);
    if (!engine.set_current_record_file(trial_files.summary)) return std::nullopt;
    std::optional<std::vector<bureau::NamedRecord>> records =
        bureau::read_named_records(engine, kind);
    if (!records || !engine.set_current_record_file(trial_files.added)) return std::nullopt;
    const std::optional<std::vector<bureau::NamedRecord>> added =
        bureau::read_named_records(engine, kind);
    if (!added) return std::nullopt;
    records->insert(records->end(), added->begin(), added->end());
    return records;
}

// The intake proper, on a summary open and current in engine.
struct SeasonRun {
    const SeasonIntake& intake;
    const SeasonIntakeListener& listener;
    RecordEngine& engine;
    IntakeResults& results;
    int files_done = 0;  // the files told of whole, from the first
    // What was told up to the last commit: a commit that fails takes back what followed.
    struct Told {
        size_t rows = 0;
        int files_done = 0;
    } committed;

    void add(IntakeRow row) {
        results.rows.push_back(std::move(row));
        if (listener.row) listener.row(results.rows.back());
    }

    bureau::IntakeEnd run(bureau::SubmissionIntake& submissions) {
        const QString added = intake.dry_run ? result::would_import : result::imported;
        int imported = 0;
        for (const PathRefusal& refused : intake.found.refused) {
            add({shown_path(refused.path), {}, {}, {}, result::refused, refused.reason});
        }
        note_committed();
        const bureau::IntakeListener files_listener{
            .record =
                [&](const QString& path, const QStringList& fields,
                    bureau::ImportedRecord outcome) {
                    const bureau::NamedRecord named =
                        bureau::named_record(intake.program.kind, fields);
                    const bool is_new = outcome == bureau::ImportedRecord::added;
                    imported += is_new ? 1 : 0;
                    add({shown_path(path), named.district, named.name, named.code,
                         is_new ? added : result::duplicate, QString()});
                },
            .refused =
                [&](const QString& path, bureau::FileRefusal refusal, OpenError error) {
                    add({shown_path(path),
                         {},
                         {},
                         {},
                         refusal == bureau::FileRefusal::not_this_year ? result::other_year
                                                                       : result::refused,
                         refusal_reason(intake.program, refusal, error, path)});
                },
            .file_done =
                [&] {
                    ++files_done;
                    if (listener.progress) listener.progress(files_done, imported);
                },
            .committed = [&] { note_committed(); },
            .held = [&] { return listener.held && listener.held(); },
            .stop_requested = [&] { return listener.stop_requested && listener.stop_requested(); }};
        const bureau::IntakeEnd end =
            submissions.take_in(engine, files_listener,
                                intake.dry_run ? std::make_optional(trial_files) : std::nullopt);
        if (end == bureau::IntakeEnd::write_failed) take_back_uncommitted();
        return end;
    }

    void note_committed() { committed = {results.rows.size(), files_done}; }

    // The rows and counts told since the last commit, which the failed write left out of the
    // summary: their files count as not finished.
    void take_back_uncommitted() {
        results.rows.resize(committed.rows);
        files_done = committed.files_done;
    }

    // A row 未处理 for each file that a stopped run did not finish: the table then names every
    // file given, and a file that it does not name as done is one the run did not reach.
    void add_unfinished() {
        const QStringList& files = intake.found.files;
        const QString stopped =
            intake.dry_run ? QStringLiteral("试运行中途停止，") : QStringLiteral("导入中途停止，");
        for (qsizetype at = files_done; at < files.size(); ++at) {
            // Rows name a file as people read it: a name that is not UTF-8 with its bytes escaped.
            const QString shown = shown_path(files[at]);
            const bool begun = std::any_of(results.rows.begin(), results.rows.end(),
                                           [&](const IntakeRow& row) { return row.file == shown; });
            add({shown,
                 {},
                 {},
                 {},
                 result::not_done,
                 stopped + (begun ? QStringLiteral("这个文件其余的记录没有处理。")
                                  : QStringLiteral("这个文件没有处理。"))});
        }
    }

    // After a completed run: the summary read back and compared with the roster. False when it
    // cannot be read back.
    bool check_completeness() {
        const std::optional<std::vector<bureau::NamedRecord>> summary =
            summary_after(engine, intake.program.kind, intake.dry_run);
        if (!summary) return false;
        if (!intake.roster) {
            results.completeness = bureau::compare_with_roster({}, *summary);
            return true;
        }
        results.roster = intake.roster->path;
        results.completeness = bureau::compare_with_roster(intake.roster->records, *summary);
        for (IntakeRow& row : completeness_rows(results.completeness, intake.roster->path,
                                                intake.layout.base_record_file())) {
            add(std::move(row));
        }
        return true;
    }
};

// The intake on the summary, or a dry run's copy of it in scratch.
SeasonIntakeOutcome take_in_summary(RecordEngine& engine, const SeasonIntake& intake,
                                    const SeasonIntakeListener& listener,
                                    const std::optional<ScratchFolder>& scratch) {
    SeasonIntakeOutcome outcome;
    outcome.results.dry_run = intake.dry_run;
    // The cores read the files while the summary (or its copy) is opened.
    bureau::SubmissionIntake submissions(intake.layout, intake.program, intake.year,
                                         intake.found.files);
    outcome.open_error = open_summary_to_write(engine, intake.layout, scratch);
    if (outcome.open_error != OpenError::none) {
        outcome.end = SeasonIntakeEnd::summary_unopened;
        return outcome;
    }
    SeasonRun run{intake, listener, engine, outcome.results, 0, {}};
    const bureau::IntakeEnd end = run.run(submissions);
    if (end == bureau::IntakeEnd::completed) {
        outcome.end =
            run.check_completeness() ? SeasonIntakeEnd::completed : SeasonIntakeEnd::summary_unread;
        return outcome;
    }
    if (end == bureau::IntakeEnd::write_failed) {
        outcome.end = SeasonIntakeEnd::write_failed;
        outcome.write_error = engine.last_write_error();
        outcome.lock_holders = engine.last_lock_holders();
    } else {
        outcome.end = SeasonIntakeEnd::stopped;
    }
    run.add_unfinished();
    return outcome;
}

}  // namespace

SeasonIntakeOutcome take_in_season(RecordEngine& engine, const SeasonIntake& intake,
                                   const SeasonIntakeListener& listener) {
    // Only a dry run needs a scratch folder; it goes after the files in it are closed.
    const std::optional<ScratchFolder> scratch =
        intake.dry_run ? std::make_optional<ScratchFolder>(intake.scratch_prefix) : std::nullopt;
    SeasonIntakeOutcome outcome = take_in_summary(engine, intake, listener, scratch);
    engine.close_all_record_files();
    engine.drop_kept_connections();
    return outcome;
}

}  // namespace inspection::intake
