#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>
#include <utility>

#include "common/files/file_state.h"
#include "common/recordfile/sqlcipher.h"

namespace inspection {

// How a connection waits for a lock that another connection holds. Other imports, windows and
// tools hold the write lock of a summary for one short transaction at a time, one after another:
// a wait is given up only when the file and its journal have stayed unchanged for the whole
// patience, that is when the lock's holder makes no progress (a forgotten transaction, a hung
// program), never merely because others kept getting the lock first.
class LockWait {
public:
    LockWait(QString path, std::chrono::milliseconds patience);
    LockWait(const LockWait&) = delete;
    LockWait& operator=(const LockWait&) = delete;

    // Makes db wait so; the wait must outlive db's use.
    void install(sqlite3* db);
    // Who held the file when the last wait was given up: the other programs as lock_holders
    // names them, empty when none is known.
    const QStringList& holders() const { return holders_; }

private:
    // SQLite's busy handler: attempt counts the calls for one lock, from 0. Nonzero to try again.
    static int on_busy(void* wait, int attempt);
    bool keep_waiting(int attempt);

    const QString path_;
    const QString journal_;
    const std::chrono::milliseconds patience_;
    std::pair<std::optional<FileState>, std::optional<FileState>> seen_;
    std::chrono::steady_clock::time_point last_progress_;
    QStringList holders_;
};

}  // namespace inspection
