// Two imports into one summary at once, each in a process of its own: two intakes of the same
// season, and an intake beside the window's import. However their records interleave, every
// kindergarten ends in the summary once, and the records the two say they added are the records
// the summary gained. An intake that another program's lock keeps out says so.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <thread>
#include <vector>

#include "bureautool/tool_run.h"
#include "common/bureau/bureau_program.h"
#include "common/bureau/summary_import.h"
#include "common/files/file_state.h"
#include "common/record/kindergarten_fields.h"
#include "support/busy_writer.h"
#include "support/held_lock.h"
#include "support/program_dir_fixture.h"
#include "support/record_files.h"

namespace inspection {
namespace {

using test_support::field;
using test_support::finish;
using test_support::kindergarten;
using test_support::Record;
using test_support::start_tool;
using test_support::TemporaryProgramDir;
using test_support::ToolRun;
using Records = std::vector<Record>;

// Enough one-record submissions that two imports started together overlap for most of them.
constexpr int submission_count = 120;

// The season's one-record submissions, made once for all the tests, on every core where that is
// faster: each costs a key derivation. The tools only read them.
struct Season {
    QTemporaryDir dir;
    Records records;

    Season() {
        for (int n = 0; n < submission_count; ++n) {
            records.push_back(kindergarten(QStringLiteral("甲区"), QStringLiteral("园%1").arg(n),
                                           QStringLiteral("1%1").arg(n, 8, 10, QLatin1Char('0'))));
        }
        const QString password = TemporaryProgramDir().password();
        const auto make_some = [&](int first, int step) {
            for (int n = first; n < submission_count; n += step) {
                EXPECT_TRUE(test_support::make_record_file(path(n), password,
                                                           {records[static_cast<size_t>(n)]}));
            }
        };
#ifdef _WIN32
        // SQLCipher derives a new file's key through OpenSSL, which allocates on every
        // iteration, and under Wine every allocation of every thread takes one heap lock: side
        // by side the files are made several times slower than one after another.
        const int cores = 1;
#else
        const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
#endif
        std::vector<std::jthread> makers;
        for (int core = 0; core < cores; ++core) makers.emplace_back(make_some, core, cores);
    }
    QString path(int n) const {
        return dir.filePath(QStringLiteral("%1.edb").arg(n, 3, 10, QLatin1Char('0')));
    }
};

class ConcurrentIntakeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { season = new Season; }
    static void TearDownTestSuite() {
        delete season;
        season = nullptr;
    }

    QString summary() const { return program_.local_record_file(); }

    // Starts an intake of the whole season that writes its report to name.
    void start_intake(QProcess& process, const QString& name) const {
        start_tool(process, {"--dir", program_.path(), "intake", "--report", out_.filePath(name),
                             season->dir.path()});
    }

    // How many records the intake that wrote the report name says it added; every submission
    // must have a row, added or a duplicate.
    int added_by_intake(const QString& name) const {
        const std::vector<QStringList> lines = test_support::csv_report_lines(out_.filePath(name));
        EXPECT_EQ(lines.size(), static_cast<size_t>(submission_count) + 1);
        int added = 0;
        for (size_t n = 1; n < lines.size(); ++n) {
            const QString result = lines[n].value(4);
            EXPECT_TRUE(result == "已导入" || result == "重复") << result.toStdString();
            added += result == "已导入" ? 1 : 0;
        }
        return added;
    }

    // Every kindergarten is in the summary exactly once, and the summary holds nothing else.
    void expect_each_kindergarten_once(int added) const {
        const Records stored =
            test_support::read_records(summary(), program_.password()).value_or(Records{});
        std::map<QString, int> times;
        for (const Record& record : stored) ++times[field(record, kindergarten::code)];
        for (const Record& record : records_) {
            EXPECT_EQ(times[field(record, kindergarten::code)], 1)
                << field(record, kindergarten::code).toStdString();
        }
        EXPECT_EQ(stored.size(), records_.size());
        EXPECT_EQ(added, static_cast<int>(stored.size()));
        Records sorted = stored;
        std::sort(sorted.begin(), sorted.end());
        Records expected = records_;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(sorted, expected);
    }

    static Season* season;
    TemporaryProgramDir program_;
    QTemporaryDir out_;
    const Records& records_ = season->records;
};

Season* ConcurrentIntakeTest::season = nullptr;

TEST_F(ConcurrentIntakeTest, TwoIntakesOfOneSeasonAtOnceAddEachKindergartenOnce) {
    QProcess first;
    QProcess second;
    start_intake(first, "first.csv");
    start_intake(second, "second.csv");
    const ToolRun first_run = finish(first);
    const ToolRun second_run = finish(second);

    EXPECT_EQ(first_run.exit_code, test_support::exit_ok) << first_run.err.toStdString();
    EXPECT_EQ(second_run.exit_code, test_support::exit_ok) << second_run.err.toStdString();
    expect_each_kindergarten_once(added_by_intake("first.csv") + added_by_intake("second.csv"));
}

TEST_F(ConcurrentIntakeTest, AnIntakeBesideTheWindowsImportAddsEachKindergartenOnce) {
    // The window's officer chose one file holding the whole season, last kindergarten first, so
    // that the two imports meet halfway and each finds what the other added after it began.
    Records reversed = records_;
    std::reverse(reversed.begin(), reversed.end());
    const QString chosen = out_.filePath(QStringLiteral("全部.edb"));
    ASSERT_TRUE(test_support::make_record_file(chosen, program_.password(), reversed));

    const std::optional<FileState> before = file_state(summary());
    QProcess tool;
    start_intake(tool, "tool.csv");
    // The window's import begins once the intake has the summary open and writes to it. The
    // wait lets QProcess see the tool end, which it learns from no event loop here.
    while (tool.state() == QProcess::Running && file_state(summary()) == before) {
        tool.waitForFinished(1);
    }
    RecordEngine engine;
    const ProgramLayout layout(program_.path(), kindergarten_field_count);
    int window_added = 0;
    const std::optional<bureau::ImportFailure> failure = bureau::import_records(
        engine, layout, kindergarten_kind(), chosen, [&](bureau::ImportedRecord record) {
            window_added += record == bureau::ImportedRecord::added ? 1 : 0;
        });
    const ToolRun run = finish(tool);

    EXPECT_FALSE(failure);
    EXPECT_EQ(run.exit_code, test_support::exit_ok) << run.err.toStdString();
    expect_each_kindergarten_once(added_by_intake("tool.csv") + window_added);
}

// The sqlcipher shell, say, left a write transaction open on the summary: the intake waits the
// engine's busy timeout for it, then stops and names the other program (here this test).
TEST_F(ConcurrentIntakeTest, AnIntakeKeptOutByAnotherProgramsWriteLockSaysSo) {
    const QByteArray before = test_support::file_bytes(summary());
    test_support::HeldLock other(summary(), program_.password(), test_support::Hold::writing);
    ASSERT_TRUE(other.held());

    const ToolRun run =
        test_support::run_tool({"--dir", program_.path(), "intake", season->path(0)});

    constexpr int exit_stopped = 4;
    EXPECT_EQ(run.exit_code, exit_stopped);
#ifdef _WIN32
    // Windows names no holder of a lock (see lock_holders.h).
    const QString holder;
#else
    const QString holder = QStringLiteral("（concurrent_intake_test，进程 %1）")
                               .arg(QCoreApplication::applicationPid());
#endif
    EXPECT_TRUE(run.err.contains(
        QStringLiteral("汇总数据文件正被其他程序%1使用，无法写入，导入中途停止。已导入 0 条记录")
            .arg(holder)))
        << run.err.toStdString();
    EXPECT_EQ(test_support::file_bytes(summary()), before);
}

// Another import holds the summary's write lock nearly all the time, one short transaction after
// another, for longer than the busy timeout: the intake waits for as long as the other makes
// progress and then takes in every file.
TEST_F(ConcurrentIntakeTest, AnIntakeWaitsForAnotherImportThatMakesProgress) {
    constexpr int taken = 3;
    test_support::BusyWriter other(
        summary(), program_.password(), kindergarten_field_count,
        [](int n) {
            return kindergarten(QStringLiteral("乙区"), QStringLiteral("他园%1").arg(n),
                                QStringLiteral("9%1").arg(n, 8, 10, QLatin1Char('0')));
        },
        default_busy_timeout + std::chrono::seconds(2));
    other.wait_for_first_commit();

    const ToolRun run = test_support::run_tool(
        {"--dir", program_.path(), "intake", season->path(0), season->path(1), season->path(2)});
    const int written_by_other = other.finish();

    EXPECT_EQ(run.exit_code, test_support::exit_ok) << run.err.toStdString();
    ASSERT_GT(written_by_other, 0);
    const Records stored =
        test_support::read_records(summary(), program_.password()).value_or(Records{});
    EXPECT_EQ(stored.size(), static_cast<size_t>(written_by_other + taken));
    for (int n = 0; n < taken; ++n) {
        EXPECT_EQ(std::count(stored.begin(), stored.end(), records_[static_cast<size_t>(n)]), 1)
            << n;
    }
}

}  // namespace
}  // namespace inspection
