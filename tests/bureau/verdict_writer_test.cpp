// The one writer of verdicts: a verdict reaches its records only while they hold what the officer
// saw, checked in the transaction that writes it.
#include <gtest/gtest.h>

#include "common/bureau/verdict_history.h"
#include "common/bureau/verdict_writer.h"
#include "common/record/kindergarten_fields.h"
#include "support/program_dir_fixture.h"
#include "support/record_files.h"

namespace inspection::bureau {
namespace {

using test_support::field;
using test_support::Record;

const RecordKind& kind = kindergarten_kind();

// The flag is a digit counted from the first verdict field, so "0" sets that field itself. With an
// empty flag neither verdict nor date is set, and the date passed in is ignored.
Record judged(const QString& name, const QString& code, const char* verdict_flag_of_item,
              const QString& date) {
    Record record(kindergarten_field_count);
    field(record, kindergarten::name) = name;
    field(record, kindergarten::code) = code;
    if (*verdict_flag_of_item) {
        field(record, kindergarten::verdicts.first + (*verdict_flag_of_item - '0')) =
            QStringLiteral("1");
        field(record, kindergarten::verdict_date) = date;
    }
    return record;
}

// How the officer's view differs from the stored record, and what that makes of the command.
struct SeenCase {
    const char* what;
    // The key, verdict and date are what the officer saw of record 1. They go into the target as
    // they are, while the stored record stays the same in every case.
    QString key;
    QString verdict;
    QString date;
    VerdictResult result;
};

class VerdictWriterTest : public ::testing::Test {
protected:
    // The body runs once all members are initialised, so stored_ can be written here although it
    // is declared last. layout_ takes its path from dir_, which therefore has to be declared
    // before it.
    VerdictWriterTest() : layout_(dir_.path(), kindergarten_field_count) {
        EXPECT_TRUE(
            test_support::write_records(layout_.base_record_file(), dir_.password(), stored_));
    }
    // Opens the summary with a fresh engine for each command. Everything but the targets is fixed,
    // so a differing outcome comes from the targets or from the files on disk.
    VerdictOutcome store(const std::vector<VerdictTarget>& targets) {
        RecordEngine engine;
        EXPECT_EQ(layout_.open(engine, layout_.base_record_file()), OpenError::none);
        return store_verdicts(engine, kind, layout_, targets, 2, QDate(2021, 7, 1),
                              QDateTime(QDate(2021, 7, 1), QTime(10, 0)));
    }
    std::vector<Record> records() const {
        return test_support::read_records(layout_.base_record_file(), dir_.password()).value();
    }
    // Reads the history from disk on each call, so counts taken before and after a command can be
    // compared.
    std::size_t entries() const { return read_verdict_history(layout_).entries.size(); }

    test_support::TemporaryProgramDir dir_;
    const ProgramLayout layout_;
    // 甲园 judged 合格 on 1 June, 乙园 not judged.
    const std::vector<Record> stored_ = {
        judged("甲园", "370200001", "0", "2021年6月1日"),
        judged("乙园", "370200002", "", ""),
    };
};

TEST_F(VerdictWriterTest, WritesOnlyWhereTheStoredVerdictIsTheOneSeen) {
    // Record numbers in a target start at 1. The empty verdict and date match 乙园 as stored, so
    // this target alone would never stop a command.
    const VerdictTarget second{2, "370200002", "", ""};
    for (const SeenCase& c : {
             SeenCase{"as stored", "370200001", "合格", "2021年6月1日", VerdictResult::stored},
             SeenCase{"not judged yet", "370200001", "", "", VerdictResult::verdict_changed},
             SeenCase{"another verdict", "370200001", "不合格", "2021年6月1日",
                      VerdictResult::verdict_changed},
             SeenCase{"the same verdict of another day", "370200001", "合格", "2021年5月3日",
                      VerdictResult::verdict_changed},
             SeenCase{"another record there", "370200009", "合格", "2021年6月1日",
                      VerdictResult::moved},
         }) {
        SCOPED_TRACE(c.what);
        // The first case changes the summary, so it is written anew for each one. The history is
        // not, which is why entries are compared with the count taken just before the command.
        ASSERT_TRUE(
            test_support::write_records(layout_.base_record_file(), dir_.password(), stored_));
        const std::size_t entries_before = entries();
        // 乙园, seen as stored, comes first: a later target that changed stops it too.
        const VerdictOutcome outcome = store({second, {1, c.key, c.verdict, c.date}});
        EXPECT_EQ(outcome.result, c.result);
        if (c.result == VerdictResult::stored) {
            EXPECT_NE(records(), stored_);
            // One entry for each of the two targets.
            EXPECT_EQ(entries(), entries_before + 2);
            continue;
        }
        // All or nothing: 乙园 matched and came first, yet neither its verdict nor a history entry
        // remains once 甲园 is refused.
        EXPECT_EQ(records(), stored_);
        EXPECT_EQ(entries(), entries_before);
        // Only the target that differs is listed, with the verdict and date now stored instead of
        // those seen. A key that does not match gives moved, for which no list is checked.
        if (c.result == VerdictResult::verdict_changed) {
            ASSERT_EQ(outcome.changed.size(), 1u);
            EXPECT_EQ(outcome.changed[0].name, QStringLiteral("甲园"));
            EXPECT_EQ(outcome.changed[0].verdict, QStringLiteral("合格"));
            EXPECT_EQ(outcome.changed[0].verdict_date, QStringLiteral("2021年6月1日"));
        }
    }
}

TEST_F(VerdictWriterTest, AHistoryThatCannotBeJoinedIsToldApartFromTheSummary) {
    // The history file exists under another password than the program's, so it cannot be opened
    // along with the summary.
    ASSERT_TRUE(create_record_file(verdict_history_file(layout_), QStringLiteral("旧密码"),
                                   verdict_history_field_count));
    // The target is as stored, which leaves the history as the only reason to fail.
    const VerdictOutcome outcome = store({{2, "370200002", "", ""}});
    EXPECT_EQ(outcome.result, VerdictResult::history_failed);
    // A wrong password is reported as not_record_file. The error has its own field, so the message
    // can name the history, and the summary stays unwritten.
    EXPECT_EQ(outcome.history_error, OpenError::not_record_file);
    EXPECT_EQ(records(), stored_);
}

}  // namespace
}  // namespace inspection::bureau
