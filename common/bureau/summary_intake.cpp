/*
 * Sorts the given paths into those refused unread and those to read, then merges what the reader
 * delivers while keeping the listener's calls in the order of the paths. The early refusals are
 * worked out first but told later, in between the files read, by an index that both lambdas share.
 * Each record goes through merge_record, which needs the summary to stay the engine's current file
 * throughout. A stop or a failed write makes the merge callback return false and sets the result.
 */
#include "common/bureau/summary_intake.h"

#include <QDir>

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "common/bureau/submission_reader.h"
#include "common/files/file_state.h"

namespace inspection::bureau {
namespace {

// Refuses a file before it is read: the directory's own files, which are never a submission,
// and files of another year.
class EarlyRefusal {
public:
    // The state of both own files is taken once, here; one that has no state is left empty and
    // matches no path.
    EarlyRefusal(const ProgramLayout& layout, const BureauProgram& program, int year)
        : own_files_{{{file_state(layout.base_record_file()), FileRefusal::summary_file},
                      {file_state(layout.statistics_file()), FileRefusal::statistics_file}}},
          program_(program),
          year_(year) {}

    std::optional<FileRefusal> operator()(const QString& path) const {
        if (const std::optional<FileState> state = file_state(path)) {
            for (const auto& [own, refusal] : own_files_) {
                // Compared by file state and not by path text, so another spelling of the path
                // does not matter. This precedes the year check, so an own file is reported as
                // such whatever its path says.
                if (own && own->same_file(*state)) return refusal;
            }
        }
        // Built as text: QFileInfo would lose the bytes of a name that is not UTF-8.
        if (!takes_file_of_year(program_, QDir::cleanPath(QDir::current().filePath(path)), year_)) {
            return FileRefusal::not_this_year;
        }
        return std::nullopt;
    }

private:
    std::array<std::pair<std::optional<FileState>, FileRefusal>, 2> own_files_;
    const BureauProgram& program_;
    int year_;
};

}  // namespace

IntakeEnd take_in_submissions(RecordEngine& engine, const ProgramLayout& layout,
                              const BureauProgram& program, int year, const QStringList& paths,
                              const IntakeListener& listener) {
    const EarlyRefusal refusal(layout, program, year);
    std::vector<std::optional<FileRefusal>> refusals;
    QStringList to_read;
    for (const QString& path : paths) {
        refusals.push_back(refusal(path));
        if (!refusals.back()) to_read.append(path);
    }

    IntakeEnd end = IntakeEnd::completed;
    // With paths A, B, C where A and C are refused early, the first merge tells of A, stops at B
    // and moves this to 2; the closing call after the reading tells of C.
    qsizetype at = 0;  // the next file to tell of
    // Tells of the files refused early up to the next one read; false when asked to stop.
    const auto refuse_early = [&] {
        for (; at < paths.size() && refusals[static_cast<size_t>(at)]; ++at) {
            if (listener.stop_requested()) return false;
            listener.refused(paths[at], *refusals[static_cast<size_t>(at)], OpenError::none);
            listener.file_done();
        }
        return true;
    };
    const auto merge = [&](Submission& submission) {
        if (!refuse_early() || listener.stop_requested()) {
            end = IntakeEnd::stopped;
            return false;
        }
        // Steps past the path of this submission, which holds only because submissions arrive in
        // the order of to_read.
        ++at;
        if (submission.error != OpenError::none) {
            listener.refused(submission.path, FileRefusal::not_opened, submission.error);
        } else if (submission.records.empty()) {
            listener.refused(submission.path, FileRefusal::no_records, OpenError::none);
        }
        for (const QStringList& fields : submission.records) {
            if (listener.stop_requested()) {
                end = IntakeEnd::stopped;
                // Leaves without file_done, as the file was not finished; the records merged
                // before this stay in the summary.
                return false;
            }
            const std::optional<ImportedRecord> merged = merge_record(engine, program.kind, fields);
            if (!merged) {
                end = IntakeEnd::write_failed;
                return false;
            }
            listener.record(submission.path, fields, *merged);
        }
        listener.file_done();
        return true;
    };
    read_submissions_in_order(layout, to_read, merge);
    // Tells of the refused files after the last one read, or of all files when none was to be
    // read. After a stop or a failed write nothing more is told.
    if (end == IntakeEnd::completed && !refuse_early()) end = IntakeEnd::stopped;
    return end;
}

}  // namespace inspection::bureau
