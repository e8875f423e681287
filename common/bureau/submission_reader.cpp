/*
 * Reads submitted files on several threads and hands them over in path order. Each reader claims
 * the next index under mutex_, reads that file with the lock released, and stores the result in
 * the slot of the same index. next_read waits for the slot at taken_ and empties the run of filled
 * slots from there. One condition variable serves both sides: readers wait on it for room to read
 * ahead, the caller for its next file.
 */
#include "common/bureau/submission_reader.h"

#include <algorithm>

#include "common/bureau/thread_priority.h"
#include "common/files/openable_path.h"

namespace inspection::bureau {

Submission read_submission(const ProgramLayout& layout, const QString& path) {
    Submission submission;
    submission.path = path;
    const OpenablePath openable(path);
    RecordEngine engine;
    submission.error = layout.open_from_outside(engine, openable.path());
    if (submission.error != OpenError::none) return submission;
    std::optional<std::vector<QStringList>> records = engine.read_all_records();
    if (records) {
        submission.records = std::move(*records);
    } else {
        submission.error = OpenError::unreadable;
    }
    return submission;
}

namespace {

// hardware_concurrency may return 0, hence the lower bound of 1; the upper bound is at least 1
// too, as clamp needs ordered bounds even without files. Eight cores and three files give three
// readers.
qsizetype reader_count(qsizetype files) {
    return std::clamp<qsizetype>(std::thread::hardware_concurrency(), 1,
                                 std::max<qsizetype>(files, 1));
}

// Files read ahead per reader whatever they hold, and at most while they hold few records.
constexpr qsizetype files_ahead = 4;
constexpr qsizetype small_files_ahead = 32;
constexpr qsizetype few_records = 4096;

}  // namespace

SubmissionReader::SubmissionReader(const ProgramLayout& layout, QStringList paths)
    : layout_(layout),
      paths_(std::move(paths)),
      readers_count_(reader_count(paths_.size())),
      read_(static_cast<size_t>(paths_.size())) {
    const int priority = this_thread_priority();
    for (qsizetype n = readers_count_; n > 0; --n) {
        readers_.emplace_back([this, priority] { read_on(priority); });
    }
}

SubmissionReader::~SubmissionReader() {
    {
        // Set under the mutex, so that a reader between testing its condition and going to sleep
        // cannot miss the wake-up.
        const std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    changed_.notify_all();
    // Joins the threads: a reader in the middle of a file finishes that file first.
    readers_.clear();
}

void SubmissionReader::read_on(int priority) {
    take_thread_priority(priority);
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopped_ || next_ >= paths_.size() || may_read_next(); });
        if (stopped_ || next_ >= paths_.size()) return;
        const qsizetype index = next_++;
        lock.unlock();
        Submission submission = read_submission(layout_, paths_[index]);
        lock.lock();
        held_records_ += static_cast<qsizetype>(submission.records.size());
        read_[static_cast<size_t>(index)] = std::move(submission);
        changed_.notify_all();
    }
}

// Files still being read count as ahead, but their records do not yet. With 8 readers, up to 32
// files may be ahead in any case, and up to 256 while fewer than 4096 records are held.
bool SubmissionReader::may_read_next() const {
    const qsizetype ahead = next_ - taken_;
    return ahead < files_ahead * readers_count_ ||
           (ahead < small_files_ahead * readers_count_ && held_records_ < few_records);
}

std::vector<Submission> SubmissionReader::next_read() {
    std::vector<Submission> batch;
    {
        std::unique_lock lock(mutex_);
        qsizetype index = taken_;
        if (index >= paths_.size()) return batch;
        changed_.wait(lock, [&] { return read_[static_cast<size_t>(index)].has_value(); });
        // Stops at the first gap: with files 3, 4 and 6 read, this batch is 3 and 4.
        for (; index < paths_.size() && read_[static_cast<size_t>(index)]; ++index) {
            std::optional<Submission>& slot = read_[static_cast<size_t>(index)];
            held_records_ -= static_cast<qsizetype>(slot->records.size());
            batch.push_back(std::move(*slot));
            slot.reset();
        }
        taken_ = index;
    }
    changed_.notify_all();
    return batch;
}

}  // namespace inspection::bureau
