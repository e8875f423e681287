#include "common/bureau/submission_reader.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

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

void read_submissions_in_order(const ProgramLayout& layout, const QStringList& paths,
                               const std::function<bool(std::vector<Submission>& read)>& take) {
    const qsizetype count = paths.size();
    const qsizetype readers = std::clamp<qsizetype>(std::thread::hardware_concurrency(), 1,
                                                    std::max<qsizetype>(count, 1));
    const qsizetype read_ahead = 4 * readers;

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::optional<Submission>> read(static_cast<size_t>(count));
    qsizetype next = 0;   // the next file a reader starts
    qsizetype taken = 0;  // the files handed over so far
    bool stopped = false;

    const int priority = this_thread_priority();
    const auto reader = [&] {
        take_thread_priority(priority);
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock,
                         [&] { return stopped || next >= count || next < taken + read_ahead; });
            if (stopped || next >= count) return;
            const qsizetype index = next++;
            lock.unlock();
            Submission submission = read_submission(layout, paths[index]);
            lock.lock();
            read[static_cast<size_t>(index)] = std::move(submission);
            changed.notify_all();
        }
    };
    std::vector<std::jthread> threads;
    for (qsizetype n = 0; n < readers; ++n) threads.emplace_back(reader);

    std::vector<Submission> batch;
    for (qsizetype index = 0; index < count;) {
        batch.clear();
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return read[static_cast<size_t>(index)].has_value(); });
            for (; index < count && read[static_cast<size_t>(index)]; ++index) {
                std::optional<Submission>& slot = read[static_cast<size_t>(index)];
                batch.push_back(std::move(*slot));
                slot.reset();
            }
            taken = index;
        }
        changed.notify_all();
        if (!take(batch)) break;
    }
    {
        const std::lock_guard lock(mutex);
        stopped = true;
    }
    changed.notify_all();
}

}  // namespace inspection::bureau
