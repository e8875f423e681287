// A season's intake run as a window runs it: on a worker thread, told of each row and of the
// progress, stopped on request between records. What it committed is whole, the rows name the
// files it did not reach, and the same intake again completes the season.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <unistd.h>
#endif

#include <QDir>
#include <QFile>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "common/bureau/bureau_program.h"
#include "common/files/native_path.h"
#include "common/intake/season_intake.h"
#include "support/held_lock.h"
#include "support/program_dir_fixture.h"
#include "support/record_files.h"
#include "support/sound_records.h"

namespace inspection {
namespace {

using intake::IntakeRow;
using intake::SeasonIntakeEnd;
using intake::SeasonIntakeOutcome;
using test_support::Record;
using Records = std::vector<Record>;
namespace result = intake::result;

// Three submissions of three, two and one kindergartens.
constexpr int file_sizes[] = {3, 2, 1};

// The number makes both name and code unique: 3 gives 园3 and 100000003, the code being a 1 and
// then the number padded to eight digits. No two records of the season can therefore pass for
// duplicates of each other.
Record season_record(int n) {
    return test_support::sound_kindergarten(QStringLiteral("园%1").arg(n),
                                            QStringLiteral("1%1").arg(n, 8, 10, QLatin1Char('0')));
}

class SeasonIntakeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(season_.filePath("季")));
        int n = 0;
        for (int file = 0; file < 3; ++file) {
            Records records;
            for (int k = 0; k < file_sizes[file]; ++k) records.push_back(season_record(n++));
            // Made beside the season folder and moved in under its name: Qt renames no file to
            // the name it has.
            const QString made = season_.filePath(QStringLiteral("%1.edb").arg(file));
            ASSERT_TRUE(test_support::make_record_file(made, program_.password(), records));
#ifdef _WIN32
            ASSERT_TRUE(QFile::rename(made, submission(file)));
#else
            ASSERT_EQ(::rename(QFile::encodeName(made).constData(),
                               native_path(submission(file)).constData()),
                      0);
#endif
            records_.insert(records_.end(), records.begin(), records.end());
        }
    }

#ifdef _WIN32
    // A name on Windows is UTF-16, never bytes: the last file has the Chinese name the GBK bytes
    // stand for elsewhere, which sorts after the others too.
    QString submission(int file) const {
        return season_.filePath(file == 2 ? QStringLiteral("季/南.edb")
                                          : QStringLiteral("季/%1.edb").arg(file));
    }
#else
    // Qt cannot remove a name that is not UTF-8.
    void TearDown() override { ::unlink(native_path(submission(2)).constData()); }

    // The last file has a GBK name, as a Windows machine gives it, which sorts after the others.
    QString submission(int file) const {
        const QByteArray folder = QFile::encodeName(season_.filePath(QStringLiteral("季/")));
        return path_from_native(
            folder + (file == 2 ? QByteArray("\xC4\xCF.edb") : QByteArray::number(file) + ".edb"));
    }
#endif

    ProgramLayout layout() const { return {program_.path(), kindergarten_field_count}; }

    // The intake of the season folder on a thread of its own, as a window's worker runs it.
    SeasonIntakeOutcome run_with(bool dry_run, std::shared_ptr<const intake::Roster> roster,
                                 const intake::SeasonIntakeListener& listener) {
        const intake::SeasonIntake season{
            .layout = layout(),
            .program = bureau::kindergarten_summary(),
            .found = intake::find_submission_files({season_.filePath("季")}, layout()),
            .dry_run = dry_run,
            .roster = std::move(roster),
            .year = 2026,
            .scratch_prefix = QStringLiteral("season-intake-test")};
        SeasonIntakeOutcome outcome;
        std::thread worker([&] {
            RecordEngine engine;
            outcome = intake::take_in_season(engine, season, listener);
        });
        worker.join();
        return outcome;
    }

    // The same, rows collecting what the listener was told, stop saying when to ask it to stop.
    SeasonIntakeOutcome run_on_worker(bool dry_run, std::shared_ptr<const intake::Roster> roster,
                                      const std::function<bool(const IntakeRow*, int)>& stop) {
        std::atomic<bool> stop_requested = false;
        const intake::SeasonIntakeListener listener{
            .row =
                [&](const IntakeRow& row) {
                    told_.push_back(row);
                    if (stop(&row, 0)) stop_requested = true;
                },
            .progress =
                [&](int files_done, int imported) {
                    progress_.push_back({files_done, imported});
                    if (stop(nullptr, files_done)) stop_requested = true;
                },
            .held = {},
            .stop_requested = [&] { return stop_requested.load(); }};
        return run_with(dry_run, std::move(roster), listener);
    }

    // An empty optional equals no list of records, so a summary that cannot be read fails the
    // comparisons below instead of passing for an empty one.
    std::optional<Records> summary_records() const {
        return test_support::read_records(program_.local_record_file(), program_.password());
    }

    test_support::TemporaryProgramDir program_;
    QTemporaryDir season_;
    Records records_;  // every record of the season, file after file
    std::vector<IntakeRow> told_;
    std::vector<std::pair<int, int>> progress_;
};

// Where a run was stopped, and what it had imported of which file then.
struct StopCase {
    const char* name;
    bool after_first_file;  // else after the first record imported
    int imported;
    // Index of the first file that gets a "not done" row; it counts even if some of its records
    // are already in.
    int first_file_unfinished;
};

class StoppedSeasonIntakeTest : public SeasonIntakeTest,
                                public ::testing::WithParamInterface<StopCase> {};

TEST_P(StoppedSeasonIntakeTest, KeepsWholeRecordsNamesTheFilesNotReachedAndResumes) {
    const StopCase& stop_case = GetParam();
    const SeasonIntakeOutcome stopped =
        run_on_worker(false, nullptr, [&](const IntakeRow* row, int files_done) {
            return stop_case.after_first_file ? files_done == 1
                                              : row && row->result == result::imported;
        });

    ASSERT_EQ(stopped.end, SeasonIntakeEnd::stopped);
    EXPECT_EQ(stopped.results.count(result::imported), stop_case.imported);
    const std::vector<IntakeRow>& rows = stopped.results.rows;
    EXPECT_EQ(told_.size(), rows.size());
    ASSERT_EQ(rows.size(),
              static_cast<size_t>(stop_case.imported + 3 - stop_case.first_file_unfinished));
    for (size_t at = static_cast<size_t>(stop_case.imported); at < rows.size(); ++at) {
        const int file =
            stop_case.first_file_unfinished + static_cast<int>(at) - stop_case.imported;
        EXPECT_EQ(rows[at].file, shown_path(submission(file))) << at;
        EXPECT_EQ(rows[at].result, result::not_done) << at;
        const bool begun = file == 0 && stop_case.imported > 0;
        EXPECT_EQ(rows[at].reason, begun ? "导入中途停止，这个文件其余的记录没有处理。"
                                         : "导入中途停止，这个文件没有处理。")
            << at;
    }
    const Records first(records_.begin(), records_.begin() + stop_case.imported);
    EXPECT_EQ(summary_records(), first);

    const SeasonIntakeOutcome resumed =
        run_on_worker(false, nullptr, [](auto, int) { return false; });
    ASSERT_EQ(resumed.end, SeasonIntakeEnd::completed);
    EXPECT_EQ(resumed.results.count(result::duplicate), stop_case.imported);
    EXPECT_EQ(resumed.results.count(result::imported), 6 - stop_case.imported);
    EXPECT_EQ(summary_records(), records_);
}

// A reader that never lets go keeps a commit out: the rows told of the records merged since the
// last commit are taken back, so that the results name no record the summary lacks, and the same
// intake again completes the season.
TEST_F(SeasonIntakeTest, ACommitThatFailsTakesBackTheRowsOfItsRecords) {
    {
        const test_support::ShortBusyTimeout short_wait;
        test_support::HeldLock reader(program_.local_record_file(), program_.password(),
                                      test_support::Hold::reading);
        ASSERT_TRUE(reader.held());

        const SeasonIntakeOutcome failed =
            run_on_worker(false, nullptr, [](auto, int) { return false; });

        ASSERT_EQ(failed.end, SeasonIntakeEnd::write_failed);
        EXPECT_EQ(failed.write_error, WriteError::in_use);
        EXPECT_TRUE(std::any_of(told_.begin(), told_.end(), [](const IntakeRow& row) {
            return row.result == result::imported;
        }));
        EXPECT_EQ(failed.results.count(result::imported), 0);
        ASSERT_EQ(failed.results.rows.size(), 3u);
        for (int file = 0; file < 3; ++file) {
            const IntakeRow& row = failed.results.rows[static_cast<size_t>(file)];
            EXPECT_EQ(row.file, shown_path(submission(file))) << file;
            EXPECT_EQ(row.result, result::not_done) << file;
            EXPECT_EQ(row.reason, "导入中途停止，这个文件没有处理。") << file;
        }
    }
    EXPECT_EQ(summary_records(), Records{});

    const SeasonIntakeOutcome resumed =
        run_on_worker(false, nullptr, [](auto, int) { return false; });
    ASSERT_EQ(resumed.end, SeasonIntakeEnd::completed);
    EXPECT_EQ(resumed.results.count(result::imported), 6);
    EXPECT_EQ(summary_records(), records_);
}

// A window holds the intake while its officer decides: what it merged is committed first, so
// that another program can write to the summary meanwhile, and the intake then goes on.
TEST_F(SeasonIntakeTest, AHeldIntakeKeepsNoLockOnTheSummary) {
    std::atomic<bool> held = false;
    bool other_could_write = false;
    std::vector<int> held_after;
    const intake::SeasonIntakeListener listener{
        .row = {},
        .progress = [&](int files_done, int) { held = files_done == 1 && held_after.empty(); },
        .held = [&] { return held.load(); },
        .stop_requested =
            [&] {
                if (!held) return false;
                // The window's hold: another writer tries the summary, then the officer goes on.
                held_after.push_back(
                    static_cast<int>(summary_records().value_or(Records{}).size()));
                test_support::HeldLock other(program_.local_record_file(), program_.password(),
                                             test_support::Hold::writing);
                other_could_write = other.held();
                held = false;
                return false;
            }};

    const SeasonIntakeOutcome outcome = run_with(false, nullptr, listener);

    ASSERT_EQ(outcome.end, SeasonIntakeEnd::completed);
    EXPECT_TRUE(other_could_write);
    // Held after the first file, whose three records were in the summary by then.
    EXPECT_EQ(held_after, std::vector<int>{3});
    EXPECT_EQ(summary_records(), records_);
}

INSTANTIATE_TEST_SUITE_P(WhereStopped, StoppedSeasonIntakeTest,
                         ::testing::Values(StopCase{"AfterTheFirstFile", true, 3, 1},
                                           StopCase{"AfterTheFirstRecord", false, 1, 0}),
                         [](const ::testing::TestParamInfo<StopCase>& info) {
                             // Becomes the end of the test's name, where GoogleTest takes only
                             // letters, digits and underscores.
                             return info.param.name;
                         });

TEST_F(SeasonIntakeTest, ADryRunLeavesTheSummaryAndComparesItsCopyWithTheRoster) {
    // Lies beside 季 and not in it, so the roster is not taken for a submission.
    const QString roster_path = season_.filePath("名册.edb");
    const Record absent = season_record(9);
    // The roster shares one record with the season. The other five submitted are therefore
    // "added", and 园9, which no file holds, is the one "not reported".
    ASSERT_TRUE(
        test_support::make_record_file(roster_path, program_.password(), {records_[0], absent}));
    const intake::RosterRead roster =
        intake::read_roster(layout(), bureau::kindergarten_summary().kind, roster_path);
    ASSERT_TRUE(roster.roster) << roster.error.toStdString();
    // Bytes and not records, so that even a rewrite with equal content would show.
    const QByteArray before = test_support::file_bytes(program_.local_record_file());

    const SeasonIntakeOutcome outcome =
        run_on_worker(true, roster.roster, [](auto, int) { return false; });

    ASSERT_EQ(outcome.end, SeasonIntakeEnd::completed);
    EXPECT_EQ(test_support::file_bytes(program_.local_record_file()), before);
    // The scratch folder carries the prefix set in run_on_worker; none may be left in the system's
    // temporary directory after the run.
    EXPECT_TRUE(QDir::temp()
                    .entryList({QStringLiteral("season-intake-test-*")}, QDir::Dirs | QDir::Hidden)
                    .isEmpty());
    EXPECT_EQ(outcome.results.count(result::would_import), 6);
    EXPECT_EQ(outcome.results.count(result::imported), 0);
    EXPECT_EQ(outcome.results.count(result::added), 5);
    ASSERT_EQ(outcome.results.count(result::not_reported), 1);
    EXPECT_EQ(outcome.results.roster, roster_path);
    // Index 6 comes right after the six rows of the submitted records.
    const IntakeRow& not_reported = outcome.results.rows[6];
    EXPECT_EQ(not_reported.result, result::not_reported);
    EXPECT_EQ(not_reported.name, "园9");
    EXPECT_EQ(not_reported.file, roster_path);
    EXPECT_EQ(told_.size(), outcome.results.rows.size());
    // One call for each file with running totals, 3, then 3 + 2 = 5, then 5 + 1 = 6. A dry run
    // counts the records it would import.
    EXPECT_EQ(progress_, (std::vector<std::pair<int, int>>{{1, 3}, {2, 5}, {3, 6}}));
}

}  // namespace
}  // namespace inspection
