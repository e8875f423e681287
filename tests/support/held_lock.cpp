/*
 * Opens a second keyed connection to a record file and keeps a transaction open on it, so that the
 * code under test meets a lock; a separate guard shortens the engine's busy wait meanwhile.
 */
#include "support/held_lock.h"

#include <QFile>

#include "common/recordfile/cipher_settings.h"
#include "common/recordfile/record_engine.h"

namespace inspection::test_support {

// A failure at any step leaves held_ false instead of throwing, so a test should check held()
// before relying on the lock.
HeldLock::HeldLock(const QString& path, const QString& password, Hold hold) {
    if (sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK ||
        !apply_cipher_settings(db_, password.toUtf8())) {
        return;
    }
    // A deferred read transaction takes its shared lock with its first read and keeps it.
    const char* sql = hold == Hold::reading   ? "BEGIN; SELECT count(*) FROM records;"
                      : hold == Hold::writing ? "BEGIN IMMEDIATE"
                                              : "BEGIN EXCLUSIVE";
    held_ = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

HeldLock::~HeldLock() {
    release();
    // Also closes a connection whose opening or keying failed; SQLite takes a null handle as
    // nothing to do.
    sqlite3_close(db_);
}

void HeldLock::release() {
    // Clearing held_ afterwards makes a second call, such as the destructor's after an explicit
    // release, do nothing.
    if (held_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    held_ = false;
}

ShortBusyTimeout::ShortBusyTimeout(std::chrono::milliseconds timeout) { set_busy_timeout(timeout); }

// Restores the default, not the value found at construction, so an inner guard's end also ends an
// outer one's effect.
ShortBusyTimeout::~ShortBusyTimeout() { set_busy_timeout(default_busy_timeout); }

}  // namespace inspection::test_support
