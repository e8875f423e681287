/*
 * Runs the platform-dependent file layer on real files: creating, renaming, locking, probing,
 * looking up and opening them. The fixture gives its tests a fresh folder; path names things
 * inside it and entries lists the files that remain, so that a stray or lost file shows. Expected
 * results are the same everywhere except for replacing a file that is open or read-only. The later
 * fixture tests combine such steps in the intake's search and in the record engine, where the
 * connections it keeps decide when a file can be renamed over or removed. The last test needs no
 * files and runs the name check on many threads.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <thread>
#include <vector>

#include "common/files/durable_file.h"
#include "common/files/file_state.h"
#include "common/files/folder_lock.h"
#include "common/files/safe_file_name.h"
#include "common/files/scratch_folder.h"
#include "common/files/writable_folder.h"
#include "common/intake/path_lookup.h"
#include "common/intake/submission_paths.h"
#include "common/record/program_layout.h"
#include "common/recordfile/record_engine.h"

// The file functions that differ between POSIX and Windows, checked through what each promises,
// with Chinese names as the users' files have them.
namespace inspection {
namespace {

// Besides the open, the byte count is asserted, so a short write is reported here and not as a
// puzzling difference later. The file is closed on return; an open handle would block the renames
// and removals that follow on Windows.
void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The marker for a file that cannot be opened keeps a missing file distinct from an empty one.
QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// GoogleTest builds a new fixture object for each test, so no test sees another's files. A fatal
// failure in SetUp skips the test's body, which may therefore rely on the folder being there.
class PlatformFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp_.isValid());
        ASSERT_TRUE(QDir(temp_.path()).mkdir(QStringLiteral("上报数据")));
    }
    // A path in a folder with a Chinese name.
    QString path(const QString& name) const {
        // Joins text only and creates nothing, so tests also use it for names that must not exist.
        return temp_.filePath(QStringLiteral("上报数据/") + name);
    }
    // Lists files but not folders, sorted by name. Hidden ones are included so that probes, locks
    // and temporary files with a leading dot are seen.
    QStringList entries() const {
        return QDir(temp_.filePath(QStringLiteral("上报数据")))
            .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir temp_;
};

// Bytes that a text-mode file would change: a line end turned into CR LF, reading stopped at
// 0x1A.
const QByteArray binary_bytes(
    "a\nb\r\nc\x1A"
    "d\0e",
    10);

TEST_F(PlatformFilesTest, NewFileHoldsExactlyItsBytesAndNeverReplacesOne) {
    const QString target = path(QStringLiteral("基础库.edb"));
    EXPECT_EQ(write_new_file(target, binary_bytes), NewFileOutcome::written);
    // The data has a zero byte after the d: a write that took it for the end of a text would leave
    // eight of the ten bytes.
    EXPECT_EQ(read(target), binary_bytes);

    // A name already taken is reported apart from a failure, so a caller can tell it from a folder
    // that is missing, as below.
    EXPECT_EQ(write_new_file(target, "other"), NewFileOutcome::exists);
    EXPECT_EQ(read(target), binary_bytes);

    EXPECT_EQ(write_new_file(path(QStringLiteral("无此文件夹/x.edb")), "x"),
              NewFileOutcome::failed);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("基础库.edb")});
}

TEST_F(PlatformFilesTest, ReplaceReplacesAnExistingFileAndPublishNever) {
    struct Case {
        const char* name;
        // Both functions have the same signature, so one loop puts them through the same checks.
        bool (*rename)(const QString&, const QString&);
        bool target_exists;
        bool moved;
    };
    // The two differ only in the first and third rows: onto an existing file, replace_file moves
    // and publish_new_file refuses.
    const Case cases[] = {
        {"replace onto a file", replace_file, true, true},
        {"replace onto no file", replace_file, false, true},
        {"publish onto a file", publish_new_file, true, false},
        {"publish onto no file", publish_new_file, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString from = path(QStringLiteral(".新文件"));
        const QString to = path(QStringLiteral("汇总.edb"));
        // Clears what the previous case left at the target; the result is ignored because there
        // may be nothing to remove.
        QFile::remove(to);
        write(from, "new");
        if (c.target_exists) write(to, "old");
        EXPECT_EQ(c.rename(from, to), c.moved);
        // "old" is right for a refused move only because the one refusing row has a target. A row
        // that refused without one would read the missing-file marker.
        EXPECT_EQ(read(to), c.moved ? QByteArray("new") : QByteArray("old"));
        // A refused move must leave the source in place as well, so nothing is lost on either
        // side.
        EXPECT_EQ(QFile::exists(from), !c.moved);
        QFile::remove(from);
    }
}

// Windows replaces no file that another program has open, nor a read-only one; a rename
// replaces any file elsewhere.
TEST_F(PlatformFilesTest, AFileMayBeReplacedUnlessWindowsKeepsItInPlace) {
#ifdef _WIN32
    constexpr bool kept_in_place = true;
#else
    constexpr bool kept_in_place = false;
#endif
    const QString file = path(QStringLiteral("汇总.edb"));
    write(file, "old");
    EXPECT_TRUE(may_replace(file));
    {
        // The handle lives only in this block; once it is closed, the file must be replaceable
        // again on Windows too.
        QFile other_program(file);
        ASSERT_TRUE(other_program.open(QIODevice::ReadOnly));
        EXPECT_EQ(may_replace(file), !kept_in_place);
    }
    EXPECT_TRUE(may_replace(file));
    // On POSIX a rename needs write access to the folder, not to the file replaced, so the
    // read-only mode changes the answer on Windows alone.
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadUser));
    EXPECT_EQ(may_replace(file), !kept_in_place);
    // Write access is given back because Windows does not delete a read-only file, and the
    // temporary folder has to be removed at the end.
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_TRUE(may_replace(path(QStringLiteral("无此文件.edb"))));
}

TEST_F(PlatformFilesTest, FileStateTellsFilesApartAndSeesAChange) {
    const QString a = path(QStringLiteral("甲.edb"));
    const QString b = path(QStringLiteral("乙.edb"));
    write(a, "same");
    write(b, "same");
    const auto state_a = file_state(a);
    const auto state_b = file_state(b);
    ASSERT_TRUE(state_a && state_b);
    // Both files hold the same four bytes, so equal content or size must not make them one file.
    EXPECT_FALSE(state_a->same_file(*state_b));
    EXPECT_EQ(state_a->size, 4);

    // The extra ./ makes the path's text differ while the file is the same; identity must come
    // from the file itself.
    const auto again = file_state(temp_.filePath(QStringLiteral("上报数据/./甲.edb")));
    ASSERT_TRUE(again);
    EXPECT_TRUE(state_a->same_file(*again));
    EXPECT_EQ(*state_a, *again);

    // Rewritten in place, so the file stays the same one while its size goes from 4 to 7. The
    // difference thus does not depend on how finely the system records times.
    write(a, "changed");
    const auto changed = file_state(a);
    ASSERT_TRUE(changed);
    EXPECT_TRUE(state_a->same_file(*changed));
    EXPECT_NE(*state_a, *changed);

    EXPECT_FALSE(file_state(path(QStringLiteral("丙.edb"))));
    // A folder has a state too; only a missing path gives none.
    EXPECT_TRUE(file_state(temp_.filePath(QStringLiteral("上报数据"))));

    // Read by the name alone, a state still sees the change and the file gone.
    const auto named = file_state_by_name(a);
    ASSERT_TRUE(named);
    EXPECT_EQ(named->size, 7);
    write(a, "changed again");
    EXPECT_NE(file_state_by_name(a), named);
    ASSERT_TRUE(QFile::remove(a));
    EXPECT_FALSE(file_state_by_name(a));
}

TEST_F(PlatformFilesTest, ALockIsHeldUntilReleasedAndMadeOnlyOnce) {
    const QString file = path(QStringLiteral(".锁"));
    const FolderLock held = create_locked_file(file);
    ASSERT_NE(held, no_folder_lock);
    // Creating fails because the file exists, and the next line fails because it is locked, even
    // though the holder is this same process.
    EXPECT_EQ(create_locked_file(file), no_folder_lock);
    EXPECT_EQ(lock_existing_file(file), no_folder_lock);
    // A lock is a plain value that the test gives back by hand; the file itself stays, which is
    // why it can be locked again below.
    release_lock(held);
    const FolderLock again = lock_existing_file(file);
    EXPECT_NE(again, no_folder_lock);
    release_lock(again);
    EXPECT_EQ(lock_existing_file(path(QStringLiteral(".无此锁"))), no_folder_lock);
}

TEST_F(PlatformFilesTest, AScratchFolderIsRemovedWhenItsOwnerIsGone) {
    const QString root = temp_.filePath(QStringLiteral("上报数据"));
    // A folder left by an owner that was killed: its lock file is there and nobody holds it.
    const QString abandoned = root + QStringLiteral("/工具-abcdef");
    ASSERT_TRUE(QDir().mkdir(abandoned));
    write(abandoned + QStringLiteral("/.lock"), {});
    {
        QFile lock(abandoned + QStringLiteral("/.lock"));
        ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
        // Dated a minute back so that the folder looks left over and not just made. The block then
        // closes the file, since an open one would hinder the folder's removal on Windows.
        ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                                     QFileDevice::FileModificationTime));
    }
    QString made;
    {
        // Making a scratch folder with the same prefix in the same root is what clears the
        // abandoned one, as the check two lines on requires.
        const ScratchFolder folder(QStringLiteral("工具"), root);
        ASSERT_TRUE(folder.is_valid());
        EXPECT_FALSE(QFileInfo::exists(abandoned));
        write(folder.file_path(QStringLiteral("表.xls")), "x");
        EXPECT_EQ(read(folder.file_path(QStringLiteral("表.xls"))), "x");
        // Copied out because the path is needed after the folder object is gone. The folder still
        // holds a file then, so its removal must cover the contents.
        made = folder.path();
    }
    EXPECT_FALSE(QFileInfo::exists(made));
}

TEST_F(PlatformFilesTest, AFolderIsWritableWhenAProbeCanBeMadeAndTheProbeGoes) {
    EXPECT_TRUE(is_writable_folder(temp_.filePath(QStringLiteral("上报数据"))));
    // The probe is gone again; entries would show it even under a dot name.
    EXPECT_TRUE(entries().isEmpty());
    EXPECT_FALSE(is_writable_folder(temp_.filePath(QStringLiteral("无此文件夹"))));
}

TEST_F(PlatformFilesTest, PathLookupTellsFoldersFilesAndMissingPaths) {
    write(path(QStringLiteral("甲.edb")), "a");
    write(path(QStringLiteral(".隐藏.edb")), "h");
    ASSERT_TRUE(QDir().mkdir(path(QStringLiteral("东城区"))));

    const intake::PathLookup file = intake::look_up_path(path(QStringLiteral("甲.edb")));
    EXPECT_EQ(file.error, 0);
    EXPECT_TRUE(file.is_regular_file);
    EXPECT_FALSE(file.is_folder);
    EXPECT_EQ(intake::read_access_error(path(QStringLiteral("甲.edb"))), 0);

    const intake::PathLookup folder = intake::look_up_path(path(QStringLiteral("东城区")));
    EXPECT_TRUE(folder.is_folder);
    EXPECT_NE(folder.identity, file.identity);

    // Only checked to be nonzero, as the test does not fix which error a missing path gives.
    EXPECT_NE(intake::look_up_path(path(QStringLiteral("乙.edb"))).error, 0);

    intake::FolderNames listed = intake::folder_names(temp_.filePath(QStringLiteral("上报数据")));
    EXPECT_TRUE(listed.opened);
    EXPECT_EQ(listed.error, 0);
    // The order in which a folder yields its names is not fixed. Sorted by their UTF-8 bytes, 东
    // (E4...) comes before 甲 (E7...).
    std::sort(listed.names.begin(), listed.names.end());
    // The hidden file written above is absent: names with a leading dot are left out.
    EXPECT_EQ(listed.names, (std::vector<QByteArray>{QStringLiteral("东城区").toUtf8(),
                                                     QStringLiteral("甲.edb").toUtf8()}));
    // opened tells a folder that could not be read from one that is merely empty.
    EXPECT_FALSE(intake::folder_names(path(QStringLiteral("无此文件夹"))).opened);
}

TEST_F(PlatformFilesTest, TheIntakeFindsEveryDistinctFileOnceAndRefusesItsOwnFolders) {
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("东城区/第一批"))));
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("程序/数据"))));
    for (const QString& name :
         {QStringLiteral("东城区/阳光幼儿园.edb"), QStringLiteral("东城区/第一批/春苗幼儿园.EDB"),
          QStringLiteral("东城区/说明.txt"), QStringLiteral("程序/数据/本机.edb")}) {
        write(path(name), "x");
    }
    const ProgramLayout layout(path(QStringLiteral("程序")), 50);
    // Three inputs: a folder, a file already inside that folder, and the program's own data
    // folder. The first is searched to any depth shown here, the second must not be counted again,
    // and the third must be refused.
    const intake::SubmissionPaths found = intake::find_submission_files(
        {path(QStringLiteral("东城区")), path(QStringLiteral("东城区/阳光幼儿园.edb")),
         path(QStringLiteral("程序/数据"))},
        layout);
    EXPECT_TRUE(found.error.isEmpty()) << found.error.toStdString();
    // The .EDB file in the subfolder counts despite its capitals, and the .txt file does not.
    EXPECT_EQ(found.files, (QStringList{path(QStringLiteral("东城区/第一批/春苗幼儿园.EDB")),
                                        path(QStringLiteral("东城区/阳光幼儿园.edb"))}));
    // A refusal is listed on its own while error stays empty, so the other inputs are still
    // delivered. The size is asserted first because the next line indexes the list.
    ASSERT_EQ(found.refused.size(), 1u);
    EXPECT_EQ(found.refused[0].path, path(QStringLiteral("程序/数据")));
}

TEST_F(PlatformFilesTest, ARecordFileWithAChineseNameIsMadeOnceAndOpens) {
    const QString file = path(QStringLiteral("基础库.edb"));
    ASSERT_TRUE(create_record_file(file, QStringLiteral("口令"), 20));
    EXPECT_FALSE(create_record_file(file, QStringLiteral("口令"), 20));
    EXPECT_EQ(entries(), QStringList{QStringLiteral("基础库.edb")});

    RecordEngine engine;
    ASSERT_EQ(engine.open_record_file(file, QString(), QStringLiteral("口令"), 20),
              OpenError::none);
    // Twenty fields, matching the count with which the file was created and opened.
    QStringList record(20, QStringLiteral("值"));
    {
        RecordTransaction transaction(engine);
        ASSERT_TRUE(engine.append_record(record));
        ASSERT_TRUE(transaction.commit());
    }
    // The copy replaces a file the engine has open and kept, which Windows refuses to rename
    // over unless its connections are dropped first.
    const QString copy = path(QStringLiteral("副本.edb"));
    ASSERT_TRUE(create_record_file(copy, QStringLiteral("口令"), 20));
    ASSERT_EQ(engine.open_record_file(copy, QString(), QStringLiteral("口令"), 20),
              OpenError::none);
    // Opening the first file again leaves the copy as a kept connection, the state that the
    // copying below has to cope with.
    ASSERT_EQ(engine.open_record_file(file, QString(), QStringLiteral("口令"), 20),
              OpenError::none);
    EXPECT_TRUE(engine.copy_record_file(file, copy));
    ASSERT_EQ(engine.open_record_file(copy, QString(), QStringLiteral("口令"), 20),
              OpenError::none);
    const auto records = engine.read_all_records();
    ASSERT_TRUE(records);
    // The copy was created empty, so this one record can only have come from the source file; a
    // stale connection to the replaced file would not show it.
    EXPECT_EQ(*records, std::vector<QStringList>{record});

    // Closed files stay open for a quicker reopening until their kept connections are dropped;
    // then they can be removed, on Windows too.
    engine.close_all_record_files();
    // Closing comes first and dropping second: a closed file's connection is still kept, and on
    // Windows that would make both removals fail.
    engine.drop_kept_connections();
    EXPECT_TRUE(QFile::remove(copy));
    EXPECT_TRUE(QFile::remove(file));
    EXPECT_TRUE(entries().isEmpty());
}

// The intake's readers and the windows' workers check names on threads of their own, many at
// once; each must end as cleanly as it began (on Windows they once crashed in Qt's regular
// expression engine as they ended).
TEST(WorkerThreads, EndCleanlyAfterCheckingNames) {
    constexpr int thread_count = 16;
    // Starts at -1, a count no worker can produce, so one that never stored its result would show.
    std::vector<int> safe(thread_count, -1);
    // Eight rounds of sixteen threads make 128 thread endings, as the fault sought here appears
    // when a thread ends.
    for (int round = 0; round < 8; ++round) {
        std::vector<std::thread> workers;
        for (int n = 0; n < thread_count; ++n) {
            // n is copied because the loop goes on changing it. safe is shared without a lock:
            // each worker writes only its own element, and the vector is not resized.
            workers.emplace_back([&safe, n] {
                QStringList names;
                for (int k = 0; k < 200; ++k) {
                    // Each thread has names of its own: thread 3 checks the numbers 3000 to 3199.
                    names.append(QStringLiteral("第%1号幼儿园.edb").arg(n * 1000 + k));
                }
                int count = 0;
                for (const QString& name : names) count += is_safe_file_name(name) ? 1 : 0;
                // A device name that must be refused and so adds nothing; were it accepted, the
                // count would be 201 and not 200.
                count += is_safe_file_name(QStringLiteral("con.edb")) ? 1 : 0;
                safe[n] = count;
            });
        }
        // All workers are joined before safe is read, which makes their writes visible here and
        // ends every thread within its round.
        for (std::thread& worker : workers) worker.join();
        EXPECT_EQ(safe, std::vector<int>(thread_count, 200));
    }
}

}  // namespace
}  // namespace inspection
