#pragma once

#include <QString>
#include <chrono>

#include "common/recordfile/sqlcipher.h"

namespace inspection::test_support {

// The lock another program holds on a record file.
enum class Hold {
    reading,    // a read transaction, as another window or the sqlcipher shell reading: shared
    writing,    // a write not committed yet: reserved, so no other write can begin
    exclusive,  // a commit under way: exclusive, which keeps readers out too
};

// Another program's hold on a record file: a keyed SQLite connection of its own with a
// transaction open until release() or the end of the object. SQLite keeps the locks of two
// connections of one process apart as it keeps those of two processes.
class HeldLock {
public:
    HeldLock(const QString& path, const QString& password, Hold hold);
    ~HeldLock();
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

    // Whether the lock was taken and is still held.
    bool held() const { return held_; }
    // Ends the transaction, which lets the lock go; may run on another thread.
    void release();

private:
    sqlite3* db_ = nullptr;
    bool held_ = false;
};

// Shortens the engine's wait for a lock while it lives, so that a lock held to the end fails a
// command at once instead of after the wait a user is given.
class ShortBusyTimeout {
public:
    explicit ShortBusyTimeout(std::chrono::milliseconds timeout = std::chrono::milliseconds(20));
    ~ShortBusyTimeout();
    ShortBusyTimeout(const ShortBusyTimeout&) = delete;
    ShortBusyTimeout& operator=(const ShortBusyTimeout&) = delete;
};

}  // namespace inspection::test_support
