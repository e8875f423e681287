/*
 * Runs a second process that replaces the one record of an encrypted file over and over, kills it,
 * and checks that a whole record is left. A test first writes the record "old", then starts the
 * saver and waits for the byte it sends halfway through its first save. It then kills and reaps
 * the saver, and only after that opens the file itself. The Windows and POSIX halves supply the
 * same start_saver, started and kill_and_reap, so the tests read alike on both.
 */
#include <gtest/gtest.h>

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <QProcess>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include "common/recordfile/record_engine.h"
#include "common/settings/record_password.h"
#include "support/child_process.h"
#include "support/record_files.h"

namespace inspection {
namespace {

using test_support::append_record;
using test_support::numbered_record;
using test_support::RecordFileDir;

const QString password = default_record_password();

// Whether the file holds exactly one record, all of whose fields carry one writer's prefix.
::testing::AssertionResult holds_one_whole_record(const QString& path) {
    RecordEngine engine;
    const OpenError error = engine.open_record_file(path, {}, password, 50);
    if (error != OpenError::none)
        return ::testing::AssertionFailure() << describe(error).toStdString();
    const auto records = engine.read_all_records();
    if (!records) return ::testing::AssertionFailure() << "a record cannot be read";
    if (records->size() != 1) return ::testing::AssertionFailure() << records->size() << " records";
    const QString first = records->front().front();
    // The first field is the writer's prefix followed by "1", so cutting one character from
    // "round7-1" gives "round7-", from which all fifty fields are rebuilt. A record mixed from two
    // rounds, or left blank, differs from the rebuilt one.
    const QString prefix = first.left(first.size() - 1);
    if (records->front() != numbered_record(prefix, 50)) {
        return ::testing::AssertionFailure()
               << "torn: " << records->front().join(',').toStdString();
    }
    return ::testing::AssertionSuccess() << prefix.toStdString();
}

// Replaces the file's one record as a save does, again and again, until killed. Before the
// first save it calls ready; with stop_in_middle it then stops inside the group.
[[noreturn]] void saver(const QString& path, const std::function<void()>& ready,
                        bool stop_in_middle) {
    RecordEngine engine;
    // Leaving here sends no readiness byte, so the parent sees the output end and start_saver
    // reports a failed start.
    if (engine.open_record_file(path, {}, password, 50) != OpenError::none) std::_Exit(3);
    for (int round = 0;; ++round) {
        RecordTransaction transaction(engine);
        engine.clear_records();
        engine.append_blank_record();
        for (int n = 1; n <= 50; ++n) {
            engine.write_field(n, QString("round%1-%2").arg(round).arg(n));
            // At this point the old record is deleted and 25 of the 50 new fields are written, all
            // uncommitted.
            if (round == 0 && n == 25) {
                ready();
                while (stop_in_middle) QThread::sleep(60);
            }
        }
        transaction.commit();
    }
}

#ifdef _WIN32
// Windows forks no process: the saver is the test program started again with the saver's job,
// telling its readiness by a byte on its standard output, and TerminateProcess (QProcess::kill)
// ends it wherever it is, as SIGKILL does.
QByteArray run_saver(const QStringList& arguments) {
    saver(
        arguments.value(0),
        [] {
            if (std::fputc('x', stdout) == EOF || std::fflush(stdout) != 0) std::_Exit(4);
        },
        arguments.value(1) == QLatin1String("stop"));
}

const bool saver_registered = test_support::register_child_job(QStringLiteral("saver"), run_saver);

using Saver = std::unique_ptr<QProcess>;

Saver start_saver(const QString& path, bool stop_in_middle) {
    Saver child = test_support::start_child_job(
        QStringLiteral("saver"), {path, QLatin1String(stop_in_middle ? "stop" : "go")});
    if (!child || !child->waitForReadyRead(-1)) return nullptr;
    return child;
}

bool started(const Saver& child) { return child != nullptr; }

void kill_and_reap(Saver& child) {
    child->kill();
    child->waitForFinished(-1);
}
#else
using Saver = pid_t;

pid_t start_saver(const QString& path, bool stop_in_middle) {
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe_ends[0]);
        const int ready = pipe_ends[1];
        saver(
            path,
            [ready] {
                if (::write(ready, "x", 1) != 1) _exit(4);
            },
            stop_in_middle);
    }
    ::close(pipe_ends[1]);
    // The parent's copy of the write end is closed before this read. Otherwise a child that died
    // early would leave the read waiting forever instead of returning 0.
    char byte = 0;
    const bool ready = ::read(pipe_ends[0], &byte, 1) == 1;
    ::close(pipe_ends[0]);
    return ready ? child : -1;
}

// Must be checked before kill_and_reap: a failed start is -1, and kill with -1 signals every
// process the user may signal.
bool started(pid_t child) { return child > 0; }

void kill_and_reap(pid_t child) {
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
}
#endif

QString file_with_old_record(RecordFileDir& dir) {
    const QString path = dir.create("基础库.edb");
    RecordEngine engine;
    engine.open_record_file(path, {}, password, 50);
    append_record(engine, "old", 50);
    return path;
}

TEST(CrashSafety, KillInTheMiddleOfASaveKeepsTheOldRecord) {
    RecordFileDir dir;
    const QString path = file_with_old_record(dir);
    Saver child = start_saver(path, true);
    ASSERT_TRUE(started(child));
    kill_and_reap(child);
    ASSERT_TRUE(holds_one_whole_record(path));
    RecordEngine engine;
    ASSERT_EQ(engine.open_record_file(path, {}, password, 50), OpenError::none);
    // The check above accepts any writer's record, so this one tells the old record from a
    // committed "round0-".
    EXPECT_EQ(engine.read_field("m1"), "old1");
}

TEST(CrashSafety, KillAtAnyMomentLeavesOneWholeRecord) {
    RecordFileDir dir;
    const QString path = file_with_old_record(dir);
    for (int attempt = 0; attempt < 8; ++attempt) {
        Saver child = start_saver(path, false);
        ASSERT_TRUE(started(child));
        // The remainder is taken before the sum, so the delays stay between 3,000 and 42,999
        // microseconds: attempt 0 waits 3,000, attempt 1 10,919 and attempt 7 18,433 (55,433 %
        // 40,000 + 3,000).
        QThread::usleep(static_cast<unsigned long>(3000 + attempt * 7919 % 40000));
        kill_and_reap(child);
        ASSERT_TRUE(holds_one_whole_record(path)) << "attempt " << attempt;
    }
}

}  // namespace
}  // namespace inspection
