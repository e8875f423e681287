#pragma once

#include <QString>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace inspection::test_support {

// Another program importing into a record file: on a thread of its own, with an engine of its
// own, one write transaction after another, each appending one record and holding the file's
// write lock for hold before it commits, the next begun at once. It goes on for at least
// duration and ends with finish() or the end of the object. Between two of its transactions the
// lock is free only for an instant, so a writer that waits for it has to wait for as long as it
// runs.
class BusyWriter {
public:
    // record(n) is the n-th record it appends, from 0.
    BusyWriter(const QString& path, const QString& password, int field_count,
               std::function<QStringList(int)> record, std::chrono::milliseconds duration,
               std::chrono::milliseconds hold = std::chrono::milliseconds(30));
    ~BusyWriter();
    BusyWriter(const BusyWriter&) = delete;
    BusyWriter& operator=(const BusyWriter&) = delete;

    // Waits until its first record is committed: from then on it holds the lock.
    void wait_for_first_commit() const;
    // Waits for its end: the records committed, or -1 when a transaction failed.
    int finish();

private:
    std::atomic<int> committed_ = 0;
    std::atomic<bool> failed_ = false;
    std::thread thread_;
};

}  // namespace inspection::test_support
