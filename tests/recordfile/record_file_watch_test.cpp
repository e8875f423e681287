// Whether a record file changed by another program's hand: commits, and other files at the path.
#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "common/files/atomic_copy.h"
#include "common/recordfile/record_engine.h"
#include "common/recordfile/record_file_watch.h"
#include "common/settings/record_password.h"
#include "support/record_files.h"

namespace inspection {
namespace {

using test_support::make_record_file;
using test_support::numbered_record;
using test_support::RecordFileDir;

const QString password = default_record_password();

// The watched file, record.edb, and another record file beside it.
struct WatchedFiles {
    RecordFileDir dir;
    QString watched = dir.path(QStringLiteral("record.edb"));
    QString other = dir.path(QStringLiteral("other.edb"));

    // Another program's engine writes field 2 of record 1 of the watched file.
    void write_field(const QString& text) const {
        RecordEngine engine;
        ASSERT_EQ(engine.open_record_file(watched, {}, password, kindergarten_field_count),
                  OpenError::none);
        ASSERT_TRUE(engine.write_field(2, text));
    }
    void append(const QString& prefix) const {
        RecordEngine engine;
        ASSERT_EQ(engine.open_record_file(watched, {}, password, kindergarten_field_count),
                  OpenError::none);
        ASSERT_TRUE(test_support::append_record(engine, prefix, kindergarten_field_count));
    }
};

struct WatchCase {
    const char* name;
    bool exists_before;  // whether the watched file is there when the watch begins
    std::function<void(const WatchedFiles&)> action;
    bool changed;
};

class RecordFileWatchTest : public ::testing::TestWithParam<WatchCase> {};

TEST_P(RecordFileWatchTest, TellsEachChangeOnceAndNothingElse) {
    const WatchCase& given = GetParam();
    WatchedFiles files;
    ASSERT_TRUE(make_record_file(files.other, password,
                                 {numbered_record("other", kindergarten_field_count)}));
    if (given.exists_before) {
        ASSERT_TRUE(make_record_file(files.watched, password,
                                     {numbered_record("a", kindergarten_field_count)}));
    }
    RecordFileWatch watch(files.watched, [] { return password.toUtf8(); });
    EXPECT_FALSE(watch.changed()) << "nothing changed since the watch began";
    given.action(files);
    EXPECT_EQ(watch.changed(), given.changed);
    EXPECT_FALSE(watch.changed()) << "a change is told once";
}

const WatchCase watch_cases[] = {
    {"NothingDone", true, [](const WatchedFiles&) {}, false},
    {"RecordsReadByAnotherEngine", true,
     [](const WatchedFiles& files) {
         EXPECT_TRUE(test_support::read_records(files.watched, password).has_value());
     },
     false},
    {"RecordAppendedByAnotherEngine", true, [](const WatchedFiles& files) { files.append("b"); },
     true},
    {"FieldWrittenByAnotherEngine", true,
     [](const WatchedFiles& files) { files.write_field(QStringLiteral("改")); }, true},
    {"FileMadeWhereThereWasNone", false,
     [](const WatchedFiles& files) { EXPECT_TRUE(make_record_file(files.watched, password, {})); },
     true},
    {"FileRemoved", true,
     [](const WatchedFiles& files) { EXPECT_TRUE(QFile::remove(files.watched)); }, true},
    {"FileReplacedByAnother", true,
     [](const WatchedFiles& files) { EXPECT_TRUE(atomic_copy(files.other, files.watched)); }, true},
};

INSTANTIATE_TEST_SUITE_P(WhatAnotherProgramDoes, RecordFileWatchTest,
                         ::testing::ValuesIn(watch_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The watch follows the file at the path, not the one it first saw: after a replacement, and
// after the file was first made, the new file's commits are told.
TEST(RecordFileWatch, FollowsTheFileThatReplacedTheOneItSaw) {
    for (const bool made_later : {false, true}) {
        WatchedFiles files;
        ASSERT_TRUE(make_record_file(files.other, password, {}));
        if (!made_later) {
            ASSERT_TRUE(make_record_file(files.watched, password, {}));
        }
        RecordFileWatch watch(files.watched, [] { return password.toUtf8(); });
        if (made_later) {
            ASSERT_TRUE(make_record_file(files.watched, password, {}));
        } else {
            ASSERT_TRUE(atomic_copy(files.other, files.watched));
        }
        ASSERT_TRUE(watch.changed());
        for (const char* prefix : {"x", "y"}) {
            files.append(prefix);
            EXPECT_TRUE(watch.changed()) << "made later: " << made_later << ", " << prefix;
            EXPECT_FALSE(watch.changed());
        }
    }
}

// Every commit of a connection that stays open is told, though the file keeps its size: Windows
// puts a file's times on record for sure only once its writer closes it.
TEST(RecordFileWatch, TellsEachCommitOfAConnectionThatStaysOpen) {
    WatchedFiles files;
    ASSERT_TRUE(make_record_file(files.watched, password,
                                 {numbered_record("a", kindergarten_field_count)}));
    RecordFileWatch watch(files.watched, [] { return password.toUtf8(); });
    RecordEngine engine;
    ASSERT_EQ(engine.open_record_file(files.watched, {}, password, kindergarten_field_count),
              OpenError::none);
    for (int n = 0; n < 5; ++n) {
        ASSERT_TRUE(engine.write_field(2, QStringLiteral("改%1").arg(n)));
        EXPECT_TRUE(watch.changed()) << "commit " << n;
        EXPECT_FALSE(watch.changed()) << "commit " << n;
    }
}

// A file of another password, or no record file at all, is still watched by its state.
TEST(RecordFileWatch, WatchesAFileItCannotReadByItsState) {
    WatchedFiles files;
    ASSERT_TRUE(make_record_file(files.watched, QStringLiteral("另一个口令"), {}));
    RecordFileWatch watch(files.watched, [] { return password.toUtf8(); });
    EXPECT_FALSE(watch.changed());
    test_support::write_bytes(files.watched, QByteArray(4096, 'x'));
    EXPECT_TRUE(watch.changed());
    EXPECT_FALSE(watch.changed());
}

}  // namespace
}  // namespace inspection
