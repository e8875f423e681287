#include "common/recordfile/record_pass_alongside.h"

#include <QScopeGuard>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace inspection {

namespace {

// Records copied out of the file: their fields' UTF-8, one after another.
struct Batch {
    int records = 0;
    std::string bytes;
    std::vector<std::size_t>
        ends;  // where each field ends in bytes, the fields of a record in turn
};

// Large enough that handing a batch over costs nothing beside reading it, small enough that the
// visiting starts at once.
constexpr int batch_records = 512;
// Batches read but not yet visited, at most: the memory of the pass stays that of a few batches.
constexpr std::size_t most_waiting = 4;

// The batches between the two threads: full ones to the visitor, visited ones back to the reader
// to be filled again.
class BatchHandover {
public:
    void hand(Batch&& batch) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return full_.size() < most_waiting; });
        full_.push_back(std::move(batch));
        changed_.notify_all();
    }
    void finish() {
        const std::lock_guard lock(mutex_);
        finished_ = true;
        changed_.notify_all();
    }
    // The next full batch; nothing once the reader has finished and every batch was taken.
    std::optional<Batch> next() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !full_.empty() || finished_; });
        if (full_.empty()) return std::nullopt;
        Batch batch = std::move(full_.front());
        full_.pop_front();
        changed_.notify_all();
        return batch;
    }
    void give_back(Batch&& batch) {
        batch.records = 0;
        batch.bytes.clear();
        batch.ends.clear();
        const std::lock_guard lock(mutex_);
        empty_.push_back(std::move(batch));
    }
    // A visited batch to fill again, or a new one.
    Batch empty_batch() {
        const std::lock_guard lock(mutex_);
        if (empty_.empty()) return {};
        Batch batch = std::move(empty_.back());
        empty_.pop_back();
        return batch;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Batch> full_;
    std::vector<Batch> empty_;
    bool finished_ = false;
};

void visit_batch(const Batch& batch, std::size_t fields,
                 const std::function<void(FieldViews)>& visit) {
    std::vector<QUtf8StringView> views(fields);
    std::size_t begin = 0;
    for (int record = 0; record < batch.records; ++record) {
        for (std::size_t n = 0; n < fields; ++n) {
            const std::size_t end = batch.ends[std::size_t(record) * fields + n];
            views[n] = QUtf8StringView(batch.bytes.data() + begin, qsizetype(end - begin));
            begin = end;
        }
        visit(views);
    }
}

}  // namespace

bool for_each_record_fields_alongside(RecordEngine& engine, std::span<const int> fields,
                                      const std::function<void(FieldViews)>& visit) {
    BatchHandover handover;
    std::jthread visitor([&] {
        std::optional<Batch> batch;
        while ((batch = handover.next())) {
            visit_batch(*batch, fields.size(), visit);
            handover.give_back(std::move(*batch));
        }
    });
    // The visitor stops waiting however the reading ends, before the thread is joined.
    const auto finish = qScopeGuard([&handover] { handover.finish(); });
    Batch batch;
    const bool read = engine.for_each_record_fields(fields, [&](FieldViews record) {
        for (const QUtf8StringView text : record) {
            batch.bytes.append(text.data(), std::size_t(text.size()));
            batch.ends.push_back(batch.bytes.size());
        }
        if (++batch.records == batch_records) {
            handover.hand(std::move(batch));
            batch = handover.empty_batch();
        }
    });
    if (batch.records > 0) handover.hand(std::move(batch));
    return read;
}

}  // namespace inspection
