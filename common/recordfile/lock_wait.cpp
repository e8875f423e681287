#include "common/recordfile/lock_wait.h"

#include <algorithm>
#include <array>

#include "common/files/lock_holders.h"

namespace inspection {
namespace {

// The pauses between attempts, in milliseconds, the last one repeated: short, so that a waiting
// connection takes the lock in the moment between two transactions of another one.
constexpr std::array<int, 4> pauses{1, 2, 3, 5};

}  // namespace

LockWait::LockWait(QString path, std::chrono::milliseconds patience)
    : path_(std::move(path)), journal_(path_ + QStringLiteral("-journal")), patience_(patience) {}

void LockWait::install(sqlite3* db) { sqlite3_busy_handler(db, &LockWait::on_busy, this); }

int LockWait::on_busy(void* wait, int attempt) {
    return static_cast<LockWait*>(wait)->keep_waiting(attempt) ? 1 : 0;
}

bool LockWait::keep_waiting(int attempt) {
    const auto now = std::chrono::steady_clock::now();
    // Every commit of the holder changes the file or its journal (written, then deleted). Both
    // are looked at by name: the holder must be free to delete the journal at any moment.
    std::pair seen{file_state_by_name(path_), file_state_by_name(journal_)};
    if (attempt == 0 || seen != seen_) {
        seen_ = std::move(seen);
        last_progress_ = now;
        if (attempt == 0) holders_.clear();
    } else if (now - last_progress_ >= patience_) {
        holders_ = lock_holders(path_);
        return false;
    }
    sqlite3_sleep(pauses[std::min<size_t>(static_cast<size_t>(attempt), pauses.size() - 1)]);
    return true;
}

}  // namespace inspection
