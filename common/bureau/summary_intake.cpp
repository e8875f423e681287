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

// The most records one commit writes: a group holds the summary's write lock while it is merged,
// which keeps it short beside another program's writes.
constexpr int group_records = 256;

// The merging of the files handed over by the readers, a group of records per transaction.
class GroupedMerge {
public:
    GroupedMerge(RecordEngine& engine, const RecordKind& kind, const QStringList& paths,
                 const std::vector<std::optional<FileRefusal>>& refusals,
                 const IntakeListener& listener, const std::optional<TrialFiles>& trial)
        : engine_(engine),
          kind_(kind),
          paths_(paths),
          refusals_(refusals),
          listener_(listener),
          trial_(trial) {}

    // Merges the files read, then commits them; false when the intake ends.
    bool take(const std::vector<Submission>& read) {
        for (const Submission& submission : read) {
            if (!refuse_early() || should_stop()) return end(IntakeEnd::stopped);
            ++at_;
            if (!merge_file(submission)) return false;
        }
        return commit() || end(IntakeEnd::write_failed);
    }

    // After the last file handed over: the files refused early after it, and the last commit.
    IntakeEnd finish() {
        if (end_ == IntakeEnd::completed && !refuse_early()) end(IntakeEnd::stopped);
        if (end_ == IntakeEnd::write_failed) {
            group_.reset();  // which rolls back what the group merged
        } else if (!commit()) {
            end_ = IntakeEnd::write_failed;
        }
        return end_;
    }

private:
    // Notes how the intake ends, the first reason kept; false.
    bool end(IntakeEnd end) {
        if (end_ == IntakeEnd::completed) end_ = end;
        return false;
    }

    // Commits first when the listener is about to wait: no lock is held meanwhile.
    bool should_stop() {
        if (listener_.held && listener_.held() && !commit()) {
            end_ = IntakeEnd::write_failed;
            return true;
        }
        return listener_.stop_requested();
    }

    // Tells of the files refused early up to the next one read; false when asked to stop.
    bool refuse_early() {
        for (; at_ < paths_.size() && refusals_[static_cast<size_t>(at_)]; ++at_) {
            if (should_stop()) return false;
            listener_.refused(paths_[at_], *refusals_[static_cast<size_t>(at_)], OpenError::none);
            listener_.file_done();
        }
        return true;
    }

    bool merge_file(const Submission& submission) {
        if (submission.error != OpenError::none) {
            listener_.refused(submission.path, FileRefusal::not_opened, submission.error);
        } else if (submission.records.empty()) {
            listener_.refused(submission.path, FileRefusal::no_records, OpenError::none);
        }
        for (const QStringList& fields : submission.records) {
            if (should_stop()) return end(IntakeEnd::stopped);
            if (!merge(fields)) return end(IntakeEnd::write_failed);
            listener_.record(submission.path, fields, *merged_);
        }
        listener_.file_done();
        return true;
    }

    bool merge(const QStringList& fields) {
        if (group_records_ == group_records && !commit()) return false;
        if (!group_) group_.emplace(engine_);
        if (!group_->active()) return false;
        merged_ = in_trial_summary(fields) ? std::make_optional(ImportedRecord::duplicate)
                                           : merge_in_transaction(engine_, kind_, fields);
        ++group_records_;
        return merged_.has_value();
    }

    // In a dry run, whether the summary holds the record's key already.
    bool in_trial_summary(const QStringList& fields) {
        if (!trial_) return false;
        const bool found =
            engine_.set_current_record_file(trial_->summary) &&
            engine_.find_record(kind_.duplicate_key, fields.value(kind_.duplicate_key - 1));
        engine_.set_current_record_file(trial_->added);
        return found;
    }

    // Commits the group merged so far, if any; false when that fails, which rolls it back.
    bool commit() {
        if (!group_) return true;
        const bool committed = group_->active() && group_->commit();
        group_.reset();
        group_records_ = 0;
        if (committed && listener_.committed) listener_.committed();
        return committed;
    }

    RecordEngine& engine_;
    const RecordKind& kind_;
    const QStringList& paths_;
    const std::vector<std::optional<FileRefusal>>& refusals_;
    const IntakeListener& listener_;
    const std::optional<TrialFiles>& trial_;
    qsizetype at_ = 0;  // the next file to tell of
    std::optional<RecordTransaction> group_;
    int group_records_ = 0;
    std::optional<ImportedRecord> merged_;
    IntakeEnd end_ = IntakeEnd::completed;
};

// The paths a refusal before reading leaves.
QStringList to_read(const QStringList& paths,
                    const std::vector<std::optional<FileRefusal>>& refusals) {
    QStringList read;
    for (qsizetype at = 0; at < paths.size(); ++at) {
        if (!refusals[static_cast<size_t>(at)]) read.append(paths[at]);
    }
    return read;
}

std::vector<std::optional<FileRefusal>> early_refusals(const ProgramLayout& layout,
                                                       const BureauProgram& program, int year,
                                                       const QStringList& paths) {
    const EarlyRefusal refusal(layout, program, year);
    std::vector<std::optional<FileRefusal>> refusals;
    for (const QString& path : paths) refusals.push_back(refusal(path));
    return refusals;
}

}  // namespace

SubmissionIntake::SubmissionIntake(const ProgramLayout& layout, const BureauProgram& program,
                                   int year, const QStringList& paths)
    : program_(program),
      paths_(paths),
      refusals_(early_refusals(layout, program, year, paths)),
      reader_(layout, to_read(paths, refusals_)) {}

IntakeEnd SubmissionIntake::take_in(RecordEngine& engine, const IntakeListener& listener,
                                    const std::optional<TrialFiles>& trial) {
    GroupedMerge merge(engine, program_.kind, paths_, refusals_, listener, trial);
    for (std::vector<Submission> read = reader_.next_read(); !read.empty();
         read = reader_.next_read()) {
        if (!merge.take(read)) break;
    }
    return merge.finish();
}

}  // namespace inspection::bureau
