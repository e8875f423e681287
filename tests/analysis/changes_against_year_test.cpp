// A summary against an earlier year's file: the records whose figures jumped, the records new
// this year, and the districts whose totals moved.
#include <gmock/gmock.h>

#include <memory>

#include "common/analysis/changes_against_year.h"
#include "common/record/kindergarten_fields.h"
#include "common/record/preschool_fields.h"
#include "support/program_dir_fixture.h"
#include "support/record_files.h"

namespace inspection {
namespace {

using analysis::ChangesAgainstYear;
using test_support::field;
using test_support::Record;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The name is made from the code, so both years agree on it. Fields not set here stay empty in
// both years, which leaves the number of children as the one figure that can differ.
Record kindergarten(const QString& district, const QString& code, int children) {
    Record record(kindergarten_field_count);
    field(record, kindergarten::district) = district;
    field(record, kindergarten::name) = QStringLiteral("园") + code;
    field(record, kindergarten::code) = code;
    field(record, kindergarten::children) = QString::number(children);
    return record;
}

class ChangesAgainstYearTest : public ::testing::Test {
protected:
    // The summary of this year against an archive of last year, both of the kind.
    std::optional<ChangesAgainstYear> compare(const RecordKind& kind,
                                              const std::vector<Record>& now,
                                              const std::vector<Record>& then) {
        // Each call gets a fresh program directory, and the one of an earlier call goes away with
        // its files.
        dir_ = std::make_unique<test_support::TemporaryProgramDir>(kind.field_count);
        const ProgramLayout layout(dir_->path(), kind.field_count);
        const QString archive = dir_->file(QStringLiteral("历年数据/2025年汇总.edb"));
        // The archive has to be made first, while the summary file already comes with the program
        // directory and only needs its records.
        EXPECT_TRUE(
            test_support::make_record_file(archive, dir_->password(), then, kind.field_count));
        EXPECT_TRUE(test_support::write_records(layout.base_record_file(), dir_->password(), now,
                                                kind.field_count));
        const analysis::EarlierYearRead earlier =
            analysis::read_earlier_year(layout, kind, archive);
        EXPECT_EQ(earlier.error, OpenError::none);
        // Without an earlier year there is nothing to compare. The empty result lets the calling
        // test stop at its ASSERT_TRUE.
        if (!earlier.year) return std::nullopt;
        RecordEngine engine;
        // The comparison is handed the engine and no path, so this year's summary must be the file
        // open in it.
        EXPECT_EQ(layout.open(engine, layout.base_record_file()), OpenError::none);
        return analysis::changes_against_year(engine, kind, *earlier.year);
    }

    // A season of three kindergartens: one that jumped, one steady, one new; one of last year
    // is gone.
    std::optional<ChangesAgainstYear> compare_season() {
        // The two kindergartens of 甲区 stand in opposite order in the two years, so pairing records
        // by their position would give wrong changes. 370200003 is gone this year but still counts
        // in last year's total of 乙区.
        return compare(
            kindergarten_kind(),
            {kindergarten("甲区", "370200001", 1200), kindergarten("甲区", "370200002", 310),
             kindergarten("乙区", "370200004", 90)},
            {kindergarten("甲区", "370200002", 300), kindergarten("甲区", "370200001", 120),
             kindergarten("乙区", "370200003", 80)});
    }

    // Kept in the fixture so that the files outlive compare and stay until the test ends.
    std::unique_ptr<test_support::TemporaryProgramDir> dir_;
};

TEST_F(ChangesAgainstYearTest, JumpedFiguresAndNewKindergartensAreFoundAndSoundOnesAreNot) {
    const std::optional<ChangesAgainstYear> found = compare_season();
    ASSERT_TRUE(found);
    // The steady kindergarten went from 300 to 310, about 3 %, and is left out. The one that is
    // gone gets no entry either, as the entries are records of this year.
    ASSERT_EQ(found->records.size(), 2u);
    EXPECT_EQ(found->records[0].record, 1);
    EXPECT_FALSE(found->records[0].no_counterpart);
    ASSERT_EQ(found->records[0].changes.size(), 1u);
    // 1200 - 120 = 1080 more, which is 900 % of last year's 120.
    EXPECT_EQ(found->records[0].changes[0].text,
              QStringLiteral("幼儿总数：去年 120，今年 1200，增加 900%"));
    // Record numbers count from 1 in this year's file: the new kindergarten is its third record,
    // though only the second entry found. With no counterpart there are no figures to compare, so
    // its changes stay empty.
    EXPECT_EQ(found->records[1].record, 3);
    EXPECT_TRUE(found->records[1].no_counterpart);
    EXPECT_THAT(found->records[1].changes, IsEmpty());
}

// A key the earlier year holds twice is compared with its first record; each figure is compared
// with the same figure of last year, whichever of the bounds it is.
TEST_F(ChangesAgainstYearTest, TheFirstEarlierRecordOfAKeyIsComparedFigureByFigure) {
    const auto with_classes = [](Record record, int classes) {
        field(record, kindergarten::classes) = QString::number(classes);
        return record;
    };
    const std::optional<ChangesAgainstYear> found =
        compare(kindergarten_kind(),
                {with_classes(kindergarten("甲区", "370200001", 1200), 4),
                 with_classes(kindergarten("甲区", "370200002", 300), 20)},
                {with_classes(kindergarten("甲区", "370200001", 120), 4),
                 with_classes(kindergarten("甲区", "370200001", 1200), 4),
                 with_classes(kindergarten("甲区", "370200002", 300), 2)});
    ASSERT_TRUE(found);
    ASSERT_EQ(found->records.size(), 2u);
    ASSERT_EQ(found->records[0].changes.size(), 1u);
    EXPECT_EQ(found->records[0].changes[0].text,
              QStringLiteral("幼儿总数：去年 120，今年 1200，增加 900%"));
    ASSERT_EQ(found->records[1].changes.size(), 1u);
    EXPECT_EQ(found->records[1].changes[0].field, kindergarten::classes);
    EXPECT_EQ(found->records[1].changes[0].then, QStringLiteral("2"));
    EXPECT_EQ(found->records[1].changes[0].now, QStringLiteral("20"));
}

// 甲区 grew from 420 to 1510 children (+260 %), 乙区 from 80 to 90 (+12.5 %): only 甲区 is
// listed, and only for its children.
TEST_F(ChangesAgainstYearTest, ADistrictIsListedOnceForEachTotalThatMovedBeyondItsBound) {
    const std::optional<ChangesAgainstYear> found = compare_season();
    ASSERT_TRUE(found);
    ASSERT_EQ(found->districts.size(), 1u);
    EXPECT_EQ(found->districts[0].district, QStringLiteral("甲区"));
    // Last year 120 + 300 = 420, this year 1200 + 310 = 1510: the 1090 more are 259.5 % of 420,
    // told as 260 %.
    EXPECT_EQ(found->districts[0].change.text,
              QStringLiteral("幼儿总数：去年 420，今年 1510，增加 260%"));
}

// Classes are told apart by their name: a class that moved district is the same class.
TEST_F(ChangesAgainstYearTest, PreschoolClassesAreMatchedByName) {
    const auto preschool = [](const QString& district, const QString& name, int children) {
        Record record(preschool_field_count);
        field(record, preschool::district) = district;
        field(record, preschool::name) = name;
        field(record, preschool::children) = QString::number(children);
        return record;
    };
    // 一小学前班 goes from 40 children in 甲区 to 400 in 乙区. 二小学前班 and 三小学前班 share position, district and
    // number of children and differ only in name, so a match by anything but the name would pair
    // them.
    const std::optional<ChangesAgainstYear> found =
        compare(preschool_kind(),
                {preschool("乙区", "一小学前班", 400), preschool("甲区", "二小学前班", 40)},
                {preschool("甲区", "一小学前班", 40), preschool("甲区", "三小学前班", 40)});
    ASSERT_TRUE(found);
    // The first entry is the class that moved, with its children as the one change; the second is
    // 二小学前班, new this year. 三小学前班 has no record this year and so no entry.
    ASSERT_EQ(found->records.size(), 2u);
    EXPECT_THAT(found->records[0].changes,
                ElementsAre(testing::Field(&analysis::YearChange::field, preschool::children)));
    EXPECT_TRUE(found->records[1].no_counterpart);
}

TEST_F(ChangesAgainstYearTest, AnEarlierFileThatDoesNotOpenSaysWhy) {
    const test_support::TemporaryProgramDir dir;
    const ProgramLayout layout(dir.path(), kindergarten_field_count);
    // The path lies in the archive folder but no file is made there, so the read fails at opening.
    const QString missing = dir.file(QStringLiteral("历年数据/2019年汇总.edb"));
    const analysis::EarlierYearRead read =
        analysis::read_earlier_year(layout, kindergarten_kind(), missing);
    // A failed read leaves the year empty and gives its reason in error, so a caller can test
    // either one.
    EXPECT_FALSE(read.year);
    EXPECT_NE(read.error, OpenError::none);
}

}  // namespace
}  // namespace inspection
