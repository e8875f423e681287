// Writes that fail for real: a lock another connection holds, a full disk, a name that is taken.
// A failed write is rolled back whole and leaves the file byte for byte as it was.
#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "common/recordfile/record_engine.h"
#include "common/settings/record_password.h"
#include "support/busy_writer.h"
#include "support/full_disk.h"
#include "support/held_lock.h"
#include "support/qt_printers.h"
#include "support/record_files.h"

namespace inspection {
namespace {

using test_support::directory_entries;
using test_support::file_bytes;
using test_support::HeldLock;
using test_support::Hold;
using test_support::make_record_file;
using test_support::numbered_record;
using test_support::read_records;
using test_support::Record;
using test_support::RecordFileDir;

const QString password = default_record_password();

const std::vector<Record> two_records = {numbered_record("first", 50),
                                         numbered_record("second", 50)};

// Replaces the records by one new one in one transaction, as a save does.
bool replace_records(RecordEngine& engine) {
    RecordTransaction transaction(engine);
    return transaction.active() && engine.clear_records() &&
           engine.append_record(numbered_record("new", 50)) && transaction.commit();
}

TEST(BusyTimeout, AWriteWaitsForAReadOfAnotherConnectionToEnd) {
    RecordFileDir dir;
    const QString path = dir.path("基础库.edb");
    ASSERT_TRUE(make_record_file(path, password, two_records));
    RecordEngine engine;
    ASSERT_EQ(engine.open_record_file(path, {}, password, 50), OpenError::none);
    HeldLock reader(path, password, Hold::reading);
    ASSERT_TRUE(reader.held());

    // The reader ends its read a moment after the write has begun to wait for it.
    std::mutex mutex;
    std::condition_variable writing;
    bool started = false;
    std::thread other_program([&] {
        std::unique_lock lock(mutex);
        writing.wait(lock, [&] { return started; });
        lock.unlock();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        reader.release();
    });
    {
        const std::lock_guard lock(mutex);
        started = true;
    }
    writing.notify_one();
    const bool written = replace_records(engine);
    other_program.join();

    EXPECT_TRUE(written);
    EXPECT_EQ(read_records(path, password), std::vector<Record>{numbered_record("new", 50)});
}

// Another connection commits one short transaction after another, holding the write lock all but
// an instant between them, for several times the busy timeout: a write waits for as long as the
// other makes progress, then goes through. (A lock held without progress fails a write once the
// busy timeout has passed: LockedWriteTest.)
TEST(BusyTimeout, AWriteWaitsForAnotherConnectionAsLongAsItKeepsCommitting) {
    constexpr std::chrono::milliseconds patience(300);
    test_support::ShortBusyTimeout wait(patience);
    RecordFileDir dir;
    const QString path = dir.path("基础库.edb");
    ASSERT_TRUE(make_record_file(path, password, two_records));
    RecordEngine engine;
    ASSERT_EQ(engine.open_record_file(path, {}, password, 50), OpenError::none);
    test_support::BusyWriter other(
        path, password, 50,
        [](int n) { return numbered_record(QStringLiteral("其他%1").arg(n), 50); }, 4 * patience);
    other.wait_for_first_commit();

    const bool written = engine.append_record(numbered_record("mine", 50));
    const int written_by_other = other.finish();

    EXPECT_TRUE(written);
    EXPECT_EQ(engine.last_write_error(), WriteError::none);
    ASSERT_GT(written_by_other, 0);
    const std::vector<Record> stored = read_records(path, password).value_or(std::vector<Record>{});
    EXPECT_EQ(stored.size(), two_records.size() + size_t(written_by_other) + 1);
    EXPECT_EQ(std::count(stored.begin(), stored.end(), numbered_record("mine", 50)), 1);
}

// A write that the lock of another connection makes fail, and what it would have written.
struct LockedWrite {
    const char* name;
    std::function<bool(RecordEngine&)> write;
};

class LockedWriteTest : public ::testing::TestWithParam<Hold> {
protected:
    test_support::ShortBusyTimeout short_wait_;
};

TEST_P(LockedWriteTest, FailsRolledBackAndLeavesTheFileAsItWas) {
    const std::vector<LockedWrite> writes = {
        {"a transaction of many writes", replace_records},
        {"emptying the file", [](RecordEngine& engine) { return engine.clear_records(); }},
        {"one field", [](RecordEngine& engine) { return engine.write_field(3, "changed"); }},
        {"a blank record", [](RecordEngine& engine) { return engine.append_blank_record(); }},
    };
    for (const LockedWrite& locked : writes) {
        SCOPED_TRACE(locked.name);
        RecordFileDir dir;
        const QString path = dir.path("基础库.edb");
        ASSERT_TRUE(make_record_file(path, password, two_records));
        const QByteArray before = file_bytes(path);
        RecordEngine engine;
        ASSERT_EQ(engine.open_record_file(path, {}, password, 50), OpenError::none);
        {
            HeldLock other(path, password, GetParam());
            ASSERT_TRUE(other.held());
            EXPECT_FALSE(locked.write(engine));
            EXPECT_EQ(engine.last_write_error(), WriteError::in_use);
            EXPECT_EQ(file_bytes(path), before);
            EXPECT_EQ(directory_entries(dir.path("")), QStringList{"基础库.edb"});
            // What the engine shows is the file, not the write given up.
            EXPECT_EQ(engine.record_count(), 2);
            EXPECT_EQ(engine.read_record(), two_records.front());
        }
        EXPECT_EQ(read_records(path, password), two_records);
        // Once the other connection lets go, the same engine writes again.
        EXPECT_TRUE(replace_records(engine));
        EXPECT_EQ(engine.last_write_error(), WriteError::none);
        EXPECT_EQ(read_records(path, password), std::vector<Record>{numbered_record("new", 50)});
    }
}

INSTANTIATE_TEST_SUITE_P(Holds, LockedWriteTest, ::testing::Values(Hold::reading, Hold::writing),
                         [](const auto& info) {
                             return std::string(info.param == Hold::reading ? "Reading"
                                                                            : "Writing");
                         });

// How an engine comes to open a file: with no connection to it, with the file open, or with its
// connection kept after a close.
struct OpenRoute {
    const char* name;
    std::function<void(RecordEngine&, const QString& path)> before;
};

TEST(LockedFiles, AFileAnotherProgramIsCommittingToIsToldAsInUseAndCopiesNothing) {
    test_support::ShortBusyTimeout short_wait;
    const std::vector<OpenRoute> routes = {
        {"a first open", [](RecordEngine&, const QString&) {}},
        {"the file open already",
         [](RecordEngine& engine, const QString& path) {
             ASSERT_EQ(engine.open_record_file(path, {}, password, 50), OpenError::none);
         }},
        {"the file closed a moment ago",
         [](RecordEngine& engine, const QString& path) {
             ASSERT_EQ(engine.open_record_file(path, {}, password, 50), OpenError::none);
             engine.close_record_file();
         }},
    };
    RecordFileDir dir;
    const QString path = dir.path("基础库.edb");
    ASSERT_TRUE(make_record_file(path, password, two_records));
    for (const OpenRoute& route : routes) {
        SCOPED_TRACE(route.name);
        RecordEngine engine;
        route.before(engine, path);
        {
            HeldLock other(path, password, Hold::exclusive);
            ASSERT_TRUE(other.held());
            EXPECT_EQ(engine.open_record_file(path, {}, password, 50), OpenError::in_use);
            EXPECT_FALSE(engine.has_current_file());
        }
        ASSERT_EQ(engine.open_record_file(path, {}, password, 50), OpenError::none);
        EXPECT_EQ(engine.record_count(), 2);
        EXPECT_EQ(engine.read_record(), two_records.front());
    }

    // A copy of the open file waits for the commit as a read does, and writes nothing.
    const QString copy = dir.path("副本.edb");
    ASSERT_TRUE(make_record_file(copy, password, {}));
    const QByteArray copy_before = file_bytes(copy);
    RecordEngine engine;
    ASSERT_EQ(engine.open_record_file(path, {}, password, 50), OpenError::none);
    {
        HeldLock other(path, password, Hold::exclusive);
        ASSERT_TRUE(other.held());
        EXPECT_FALSE(engine.copy_record_file(path, copy));
        EXPECT_EQ(file_bytes(copy), copy_before);
        EXPECT_EQ(directory_entries(dir.path("")), QStringList({"副本.edb", "基础库.edb"}));
    }
    EXPECT_TRUE(engine.copy_record_file(path, copy));
    EXPECT_EQ(read_records(copy, password), two_records);
}

TEST(FullDisk, ACommitThatCannotWriteLeavesTheFileAsItWas) {
    if (const char* why = test_support::why_no_full_disk()) GTEST_SKIP() << why;
    RecordFileDir dir;
    const QString path = dir.path("基础库.edb");
    ASSERT_TRUE(make_record_file(path, password, two_records));
    const QByteArray before = file_bytes(path);
    // Forty more records need more pages than the file has: the file cannot grow.
    const auto outcome = test_support::on_full_disk(before.size(), [&] {
        RecordEngine engine;
        if (engine.open_record_file(path, {}, password, 50) != OpenError::none) return "no open";
        RecordTransaction transaction(engine);
        for (int n = 0; n < 40; ++n) engine.append_record(numbered_record("more", 50));
        if (transaction.commit()) return "committed";
        // A full disk is no other program's lock.
        return engine.last_write_error() == WriteError::failed ? "failed" : "failed as in use";
    });
    EXPECT_EQ(outcome, QByteArray("failed"));
    EXPECT_EQ(file_bytes(path), before);
    EXPECT_EQ(directory_entries(dir.path("")), QStringList{"基础库.edb"});
    EXPECT_EQ(read_records(path, password), two_records);
}

TEST(CreateRecordFile, AFailedCreationLeavesNothingBehind) {
    // Its second half needs a file-system link, which QFile::link makes on Windows no more (it
    // makes a shortcut there, an ordinary file).
    if (const char* why = test_support::why_no_full_disk()) GTEST_SKIP() << why;
    RecordFileDir dir;
    const QString path = dir.path("统计库.edb");
    // The schema cannot be written: the new file cannot hold its first page.
    const auto outcome = test_support::on_full_disk(
        512, [&] { return create_record_file(path, password, 50) ? "made" : "refused"; });
    EXPECT_EQ(outcome, QByteArray("refused"));
    EXPECT_TRUE(directory_entries(dir.path("")).isEmpty());

    // A link that names no file yet takes the name: the new file cannot be linked into place.
    const QString elsewhere = dir.path("别处.edb");
    ASSERT_TRUE(QFile::link(elsewhere, path));
    EXPECT_FALSE(create_record_file(path, password, 50));
    EXPECT_EQ(directory_entries(dir.path("")), QStringList{"统计库.edb"});
    EXPECT_EQ(QFile::symLinkTarget(path), elsewhere);
    EXPECT_FALSE(QFile::exists(elsewhere));
}

}  // namespace
}  // namespace inspection
