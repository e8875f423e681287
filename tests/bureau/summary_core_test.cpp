// The bureau programs' work on their summary file, without a window: import, display, query,
// steps, verdict and export, on kindergarten and preschool-class layouts alike.
#include <gmock/gmock.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/bureau/bureau_program.h"
#include "common/bureau/summary_backup.h"
#include "common/bureau/summary_browser.h"
#include "common/bureau/summary_export.h"
#include "common/bureau/summary_import.h"
#include "common/files/program_dir.h"
#include "common/record/kindergarten_fields.h"
#include "common/record/preschool_fields.h"
#include "support/program_dir_fixture.h"
#include "support/record_files.h"

namespace inspection::bureau {
namespace {

using test_support::field;
using test_support::file_bytes;
using test_support::Record;
using test_support::TemporaryProgramDir;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Held by reference because a kind is recognised by its address: program_for finds no program for
// an equal copy of it.
const RecordKind& kindergartens = kindergarten_kind();

// A kindergarten record with the given district, name and code, the other fields telling it apart.
Record kindergarten_record(const QString& district, const QString& name, const QString& code) {
    // Fields are numbered from 1 but stored from 0, so field n lies at n - 1. Each gets the name
    // followed by its number: field 7 of 一园 starts as 一园7, so a field lost or moved to another
    // column shows when whole records are compared.
    Record record(kindergarten_field_count);
    for (int n = 1; n <= kindergarten_field_count; ++n) record[n - 1] = name + QString::number(n);
    field(record, kindergarten::district) = district;
    field(record, kindergarten::name) = name;
    field(record, kindergarten::code) = code;
    // The loop above filled the verdict fields too. They are emptied so that the record counts as
    // not yet judged, which the verdict tests expect at their start.
    for (int n = kindergarten::verdicts.first; n <= kindergarten::verdicts.last; ++n) {
        record[n - 1].clear();
    }
    return record;
}

// Runs the bureau's functions on a temporary program directory. The helpers write and read record
// files directly through test_support, so that what the engine or the browser did is checked from
// the file itself and not from their own state.
class SummaryCoreTest : public ::testing::Test {
protected:
    SummaryCoreTest()
        : layout_(dir_.path(), kindergarten_field_count),
          browser_(engine_, layout_, kindergartens) {}

    QString summary() const { return layout_.base_record_file(); }
    // A file that cannot be read gives an empty list, the same as a file without records, so a
    // test expecting records fails here instead of reading a missing value.
    std::vector<Record> summary_records() const {
        return test_support::read_records(summary(), dir_.password())
            .value_or(std::vector<Record>{});
    }
    // Replaces whatever records the summary held; an empty list empties it. The ASSERT leaves only
    // this helper when it fails, and the calling test runs on with the failure recorded.
    void fill_summary(const std::vector<Record>& records) {
        ASSERT_TRUE(test_support::write_records(summary(), dir_.password(), records));
    }
    // A record file elsewhere in the directory, as a submission arrives.
    QString submission(const QString& name, const std::vector<Record>& records,
                       int field_count = kindergarten_field_count) {
        // The checks below are EXPECT and not ASSERT because a function that returns a value
        // cannot use the fatal form. Passing another field_count makes a file of a different
        // layout under the same password.
        const QString path = dir_.file(name);
        EXPECT_TRUE(create_record_file(path, dir_.password(), field_count));
        EXPECT_TRUE(test_support::write_records(path, dir_.password(), records, field_count));
        return path;
    }
    // Imports a file and returns what became of each record, in the order the import reported
    // them. A caller that passes failure also learns why a file could not be imported; it is set
    // to nullopt when the import went through.
    std::vector<ImportedRecord> import(const QString& path,
                                       std::optional<ImportFailure>* failure = nullptr) {
        std::vector<ImportedRecord> seen;
        const std::optional<ImportFailure> result =
            import_records(engine_, layout_, kindergartens, path,
                           [&seen](ImportedRecord record) { seen.push_back(record); });
        if (failure) *failure = result;
        // Checked on each import, refused files included, so a path that returns early without
        // closing its files is caught as well.
        EXPECT_FALSE(engine_.has_current_file()) << "every file is closed after an import";
        return seen;
    }

    // The order of these members matters: they are built from top to bottom, layout_ takes its
    // path from dir_, and browser_ is handed engine_ and layout_. Destruction runs the other way,
    // so the directory goes last.
    TemporaryProgramDir dir_;
    ProgramLayout layout_;
    RecordEngine engine_;
    SummaryBrowser browser_;
};

// Each program keeps one kind of record and is found by it; a kind that is not one of the two
// has no program.
TEST(BureauProgramTest, EachKindLeadsToTheProgramThatKeepsIt) {
    // Addresses are compared, not contents: the program must refer to the one shared kind object.
    EXPECT_EQ(&kindergarten_summary().kind, &kindergarten_kind());
    EXPECT_EQ(&preschool_summary().kind, &preschool_kind());
    EXPECT_EQ(program_for(kindergarten_kind()), &kindergarten_summary());
    EXPECT_EQ(program_for(preschool_kind()), &preschool_summary());
    // Equal in content but at another address, so it stands for a kind that belongs to neither
    // program.
    const RecordKind copy = kindergarten_kind();
    EXPECT_EQ(program_for(copy), nullptr);
}

// A kindergarten is known by its code alone, compared character for character. The name plays no
// part, and records refused as duplicates leave the summary as it was.
TEST_F(SummaryCoreTest, ImportAddsEachNewKindergartenWithAllItsFieldsAndRefusesKnownCodes) {
    const Record a = kindergarten_record(QStringLiteral("甲区"), QStringLiteral("一园"),
                                         QStringLiteral("370200001"));
    const Record b = kindergarten_record(QStringLiteral("乙区"), QStringLiteral("二园"),
                                         QStringLiteral("370200002"));
    // Same code as a under another name: it must be refused.
    Record a_renamed = kindergarten_record(QStringLiteral("甲区"), QStringLiteral("别名"),
                                           QStringLiteral("370200001"));
    // Differs from a only by the blank after its code, which is enough to make it a new
    // kindergarten.
    Record a_spaced = kindergarten_record(QStringLiteral("甲区"), QStringLiteral("一园"),
                                          QStringLiteral("370200001 "));
    // The record a stands in the file twice. Its second copy is a duplicate because the first was
    // added moments before, so codes added during an import count at once.
    const QString first = submission(QStringLiteral("一.edb"), {a, b, a});
    EXPECT_THAT(import(first), ElementsAre(ImportedRecord::added, ImportedRecord::added,
                                           ImportedRecord::duplicate));
    EXPECT_THAT(summary_records(), ElementsAre(a, b));

    // The second import of the same file finds all three codes known. Comparing bytes and not
    // records shows that the file is not even rewritten with the same content.
    const QByteArray before = file_bytes(summary());
    EXPECT_THAT(import(first), ElementsAre(ImportedRecord::duplicate, ImportedRecord::duplicate,
                                           ImportedRecord::duplicate));
    EXPECT_EQ(file_bytes(summary()), before);

    const QString second = submission(QStringLiteral("二.edb"), {a_renamed, a_spaced});
    EXPECT_THAT(import(second), ElementsAre(ImportedRecord::duplicate, ImportedRecord::added));
    EXPECT_THAT(summary_records(), ElementsAre(a, b, a_spaced));
}

// An empty code is treated like any other code: the first record without one is added, and the
// next is a duplicate of it although its name differs.
TEST_F(SummaryCoreTest, AnEmptyCodeIsRefusedOnlyWhenTheSummaryHoldsOne) {
    const Record nameless_one =
        kindergarten_record(QStringLiteral("甲区"), QStringLiteral("一"), {});
    const Record nameless_two =
        kindergarten_record(QStringLiteral("甲区"), QStringLiteral("二"), {});
    EXPECT_THAT(import(submission(QStringLiteral("一.edb"), {nameless_one})),
                ElementsAre(ImportedRecord::added));
    EXPECT_THAT(import(submission(QStringLiteral("二.edb"), {nameless_two})),
                ElementsAre(ImportedRecord::duplicate));
    // A file without records is no failure; it only reports no outcome, and the summary keeps its
    // single record.
    EXPECT_THAT(import(submission(QStringLiteral("空.edb"), {})), IsEmpty());
    EXPECT_EQ(summary_records().size(), 1u);
}

// Each unusable file is reported with its own error against the chosen file, no record is
// reported, and the summary keeps its bytes.
TEST_F(SummaryCoreTest, AFileThatIsNoKindergartenRecordFileImportsNothing) {
    fill_summary(
        {kindergarten_record(QStringLiteral("甲区"), QStringLiteral("一"), QStringLiteral("1"))});
    const QByteArray before = file_bytes(summary());

    const QString wrong_password = dir_.file(QStringLiteral("别的密码.edb"));
    // The field count is that of a kindergarten file, so only the password can be the reason for
    // refusal.
    ASSERT_TRUE(create_record_file(wrong_password, QStringLiteral("another"), 50));
    // Opens under the right password but has 20 fields, which gives wrong_layout instead of
    // not_record_file.
    const QString preschool = submission(QStringLiteral("学前班.edb"), {Record(20)}, 20);
    const QString garbage = dir_.file(QStringLiteral("乱码.edb"));
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    struct Case {
        QString path;
        OpenError error;
    };
    const Case cases[] = {
        {wrong_password, OpenError::not_record_file},
        {preschool, OpenError::wrong_layout},
        {garbage, OpenError::not_record_file},
        {dir_.file(QStringLiteral("没有.edb")), OpenError::missing},
    };
    for (const Case& c : cases) {
        std::optional<ImportFailure> failure;
        EXPECT_THAT(import(c.path, &failure), IsEmpty());
        ASSERT_TRUE(failure);
        // An import opens two files, so the failure names which of them was at fault besides the
        // error itself.
        EXPECT_EQ(failure->where, ImportFailure::Where::chosen_file);
        EXPECT_EQ(failure->error, c.error);
        EXPECT_EQ(file_bytes(summary()), before);
    }
}

// The chosen file and the summary may be the same file. Each code is then already present, so the
// import neither doubles the records nor changes a byte.
TEST_F(SummaryCoreTest, ImportingTheSummaryFileItselfChangesNothing) {
    fill_summary(
        {kindergarten_record(QStringLiteral("甲区"), QStringLiteral("一"), QStringLiteral("1")),
         kindergarten_record(QStringLiteral("甲区"), QStringLiteral("二"), QStringLiteral("2"))});
    const QByteArray before = file_bytes(summary());
    EXPECT_THAT(import(summary()),
                ElementsAre(ImportedRecord::duplicate, ImportedRecord::duplicate));
    EXPECT_EQ(file_bytes(summary()), before);
}

TEST_F(SummaryCoreTest, AMissingSummaryFileFailsBeforeTheChosenFileIsRead) {
    // A sound file with one record, so that the failure below can come only from the missing
    // summary.
    const QString chosen = submission(QStringLiteral("一.edb"), {Record(50)});
    ASSERT_TRUE(QFile::remove(summary()));
    std::optional<ImportFailure> failure;
    EXPECT_THAT(import(chosen, &failure), IsEmpty());
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->where, ImportFailure::Where::summary_file);
    EXPECT_EQ(failure->error, OpenError::missing);
    // Opening a missing summary must not create an empty one in its place.
    EXPECT_FALSE(QFile::exists(summary()));
}

// Fills the summary with three kindergartens whose number, name and code agree: record 2 is 第2幼儿园
// with code 370200002. A name shown therefore tells which record was read.
class BrowsingTest : public SummaryCoreTest {
protected:
    BrowsingTest() {
        for (int i = 1; i <= 3; ++i) {
            records_.push_back(kindergarten_record(QStringLiteral("甲区"),
                                                   QStringLiteral("第%1幼儿园").arg(i),
                                                   QStringLiteral("37020000%1").arg(i)));
        }
        fill_summary(records_);
    }
    // Not a plain getter: it reads the record at the browser's position, which brings that
    // position into range and makes the record the shown one. It returns an empty name when there
    // is no record.
    QString shown_name() {
        const DisplayedRecord displayed = browser_.read_record_at_position();
        return displayed.fields ? field(*displayed.fields, kindergarten::name) : QString();
    }
    std::vector<Record> records_;
};

TEST_F(BrowsingTest, APositionOutsideTheFileShowsItsNearestRecord) {
    struct Case {
        int position;
        int shown;
    };
    for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{3, 3}, Case{7, 3}}) {
        // The position may be set outside the file; it is brought into range only when the record
        // is read. With three records, 0 becomes 1 and 7 becomes 3, and browse_position reports
        // the corrected value afterwards.
        browser_.set_position(c.position);
        EXPECT_EQ(shown_name(), QStringLiteral("第%1幼儿园").arg(c.shown));
        EXPECT_EQ(browser_.browse_position(), c.shown);
        EXPECT_EQ(browser_.browse_count(), 3);
        ASSERT_TRUE(browser_.shown());
        EXPECT_EQ(browser_.shown()->target.record, c.shown);
    }
}

// Both cases give no fields, and the error tells them apart: none for a file that opened but is
// empty, missing for one that is not there.
TEST_F(BrowsingTest, AnEmptyOrUnreadableFileShowsNoRecord) {
    fill_summary({});
    DisplayedRecord displayed = browser_.read_record_at_position();
    EXPECT_FALSE(displayed.fields);
    EXPECT_EQ(displayed.error, OpenError::none);
    EXPECT_FALSE(browser_.shown());

    browser_.point_at(dir_.file(QStringLiteral("历年数据/没有.edb")));
    displayed = browser_.read_record_at_position();
    EXPECT_FALSE(displayed.fields);
    EXPECT_EQ(displayed.error, OpenError::missing);
    EXPECT_EQ(browser_.current_record_file(), summary()) << "the next display shows the summary";
}

// A step beyond the first or last record returns false and leaves the position alone. From 1, two
// steps forward reach 3 and the third is refused.
TEST_F(BrowsingTest, StepsStopAtBothEnds) {
    browser_.set_position(1);
    browser_.read_record_at_position();
    EXPECT_FALSE(browser_.step_back());
    EXPECT_EQ(browser_.browse_position(), 1);
    EXPECT_TRUE(browser_.step_forward());
    EXPECT_TRUE(browser_.step_forward());
    EXPECT_FALSE(browser_.step_forward());
    EXPECT_EQ(browser_.browse_position(), 3);
}

TEST_F(BrowsingTest, AQueryFindsTheFirstNameContainingTheTextOrElseTheExactCode) {
    struct Case {
        QString name;
        QString code;
        std::optional<int> found;
    };
    // 幼儿园 is part of all three names, so the first record wins. 2幼 occurs only in the second name
    // and beats the code of the third record. The code is tried in the rows with an empty name and
    // must match exactly, so a trailing blank finds nothing, and neither do two empty texts.
    const Case cases[] = {
        {QStringLiteral("幼儿园"), {}, 1},
        {QStringLiteral("2幼"), QStringLiteral("370200003"), 2},  // the name wins
        {QStringLiteral("第3幼儿园"), {}, 3},
        {QStringLiteral("第4"), {}, std::nullopt},
        {{}, QStringLiteral("370200003"), 3},
        {{}, QStringLiteral("370200003 "), std::nullopt},
        {{}, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        // Position 9 lies outside the three records. A query that finds nothing must leave it at
        // 9, and one that succeeds shows that the search does not begin at the current position.
        browser_.set_position(9);
        const QueryResult result = browser_.query(c.name, c.code);
        EXPECT_EQ(result == QueryResult::found, c.found.has_value()) << c.name.toStdString();
        EXPECT_EQ(browser_.browse_position(), c.found.value_or(9));
    }
}

// The browser remembers which record it showed, and the verdict goes there, not to wherever the
// engine happens to stand.
TEST_F(BrowsingTest, TheVerdictReachesTheShownRecordWhateverRanSince) {
    browser_.set_position(2);
    browser_.read_record_at_position();
    // The result is optional: false means a record is shown without a verdict, while nullopt means
    // that none is shown.
    EXPECT_EQ(browser_.shown_record_has_verdict(), false);
    engine_.close_all_record_files();  // as an export does
    ASSERT_EQ(layout_.open(engine_, summary()), OpenError::none);
    // Moves the engine to record 3 while record 2 is still the shown one. A verdict written to the
    // engine's current record would land in the wrong kindergarten.
    engine_.go_to_record(3);
    EXPECT_EQ(browser_.query(QStringLiteral("不存在"), {}), QueryResult::not_found);

    ASSERT_EQ(browser_.write_verdict(1, QDateTime(QDate(2015, 3, 8), QTime(9, 30))).result,
              VerdictResult::stored);
    EXPECT_EQ(browser_.shown_record_has_verdict(), true);
    std::vector<Record> expected = records_;
    // Index 1 is record 2. Verdict 1 sets the basically qualified field, and the date is stored as
    // text without the time and without leading zeros: 2015年3月8日. Comparing all records also
    // proves that the neighbours are untouched.
    field(expected[1], kindergarten::verdict_basically_qualified) = QStringLiteral("1");
    field(expected[1], kindergarten::verdict_date) = QStringLiteral("2015年3月8日");
    EXPECT_EQ(summary_records(), expected);

    // A new verdict replaces the old one: the earlier mark must be cleared and the date
    // overwritten, so that no record carries two verdicts.
    ASSERT_EQ(browser_.write_verdict(2, QDateTime(QDate(2016, 12, 1), QTime(9, 30))).result,
              VerdictResult::stored);
    field(expected[1], kindergarten::verdict_basically_qualified).clear();
    field(expected[1], kindergarten::verdict_not_qualified) = QStringLiteral("1");
    field(expected[1], kindergarten::verdict_date) = QStringLiteral("2016年12月1日");
    EXPECT_EQ(summary_records(), expected);
}

TEST_F(BrowsingTest, AnArchiveRecordTakesItsVerdictInTheArchive) {
    const QString archive =
        layout_.in_archive_dir(QStringLiteral("2016年甲区幼儿园汇总数据库.edb"));
    ASSERT_TRUE(create_record_file(archive, dir_.password(), 50));
    // Both archive records are identical, so only the position can decide which of them receives
    // the verdict.
    const Record old =
        kindergarten_record(QStringLiteral("甲区"), QStringLiteral("旧园"), QStringLiteral("1"));
    ASSERT_TRUE(test_support::write_records(archive, dir_.password(), {old, old}));
    // Showing record 2 of the summary first sets the position that the archive is then read at,
    // and gives the verdict a wrong file to go to if the shown record were not updated.
    browser_.set_position(2);
    browser_.read_record_at_position();
    browser_.point_at(archive);
    EXPECT_EQ(shown_name(), QStringLiteral("旧园"));
    EXPECT_EQ(browser_.browse_position(), 2) << "an archive leaves the position alone";
    ASSERT_EQ(browser_.write_verdict(0, QDateTime(QDate(2017, 1, 2), QTime(9, 30))).result,
              VerdictResult::stored);
    const auto archived = test_support::read_records(archive, dir_.password());
    ASSERT_TRUE(archived);
    // Only the second archive record is marked, and the summary, which also has a record 2, stays
    // unchanged.
    EXPECT_EQ(field((*archived)[1], kindergarten::verdict_qualified), QStringLiteral("1"));
    EXPECT_EQ(field((*archived)[0], kindergarten::verdict_qualified), QString());
    EXPECT_EQ(summary_records(), records_);
}

TEST_F(BrowsingTest, NoRecordShownMeansNoVerdictWritten) {
    // Nothing has been read yet, so there is no record to write to, although the summary holds
    // three.
    EXPECT_EQ(browser_.write_verdict(0, QDateTime(QDate(2020, 1, 1), QTime(9, 30))).result,
              VerdictResult::write_failed);
    browser_.read_record_at_position();
    // Forgetting the shown record must bring back the same state as before the first display: the
    // write fails and the verdict question has no answer.
    browser_.forget_shown_record();
    EXPECT_EQ(browser_.write_verdict(0, QDateTime(QDate(2020, 1, 1), QTime(9, 30))).result,
              VerdictResult::write_failed);
    EXPECT_EQ(browser_.shown_record_has_verdict(), std::nullopt);
    EXPECT_EQ(summary_records(), records_);
}

class ExportTest : public SummaryCoreTest {
protected:
    // Hidden files are listed too, so that a temporary file left beside the copies would show.
    QStringList files_in(const QString& folder) const {
        return QDir(dir_.file(folder)).entryList(QDir::Files | QDir::Hidden);
    }
};

// The file name takes the year passed in and the district of the first record only: 2016 and 甲区,
// although the second record is from 乙区. Both folders receive byte-identical copies.
TEST_F(ExportTest, CopiesTheSummaryNamedAfterTheYearAndTheFirstDistrictIntoBothFolders) {
    const std::vector<Record> records{
        kindergarten_record(QStringLiteral("甲区"), QStringLiteral("一"), QStringLiteral("1")),
        kindergarten_record(QStringLiteral("乙区"), QStringLiteral("二"), QStringLiteral("2"))};
    fill_summary(records);
    EXPECT_EQ(export_summary_file(engine_, layout_, kindergarten_summary(), 2016),
              ExportResult::exported);
    const QString name = QStringLiteral("2016年甲区幼儿园汇总数据库.edb");
    EXPECT_THAT(files_in(QStringLiteral("数据")), ElementsAre(name));
    EXPECT_THAT(files_in(QStringLiteral("历年数据")), ElementsAre(name));
    EXPECT_EQ(test_support::read_records(layout_.in_data_dir(name), dir_.password()), records);
    EXPECT_EQ(file_bytes(layout_.in_archive_dir(name)), file_bytes(layout_.in_data_dir(name)));
}

TEST_F(ExportTest, FailuresCopyNothingAnywhere) {
    // The summary of a new directory has no record, hence no district to name the copy after. This
    // has its own result, apart from failed.
    EXPECT_EQ(export_summary_file(engine_, layout_, kindergarten_summary(), 2016),
              ExportResult::no_record);
    // A district with a path separator or a character that Windows refuses cannot become part of
    // the file name, so the export fails before any copy is made.
    for (const QString& district :
         {QStringLiteral("../甲区"), QStringLiteral("甲/区"), QStringLiteral("甲区?")}) {
        fill_summary({kindergarten_record(district, QStringLiteral("一"), QStringLiteral("1"))});
        EXPECT_EQ(export_summary_file(engine_, layout_, kindergarten_summary(), 2016),
                  ExportResult::failed);
    }
    // The district is valid again, so the next failure is due to the removed 数据 folder alone.
    fill_summary(
        {kindergarten_record(QStringLiteral("甲区"), QStringLiteral("一"), QStringLiteral("1"))});
    ASSERT_TRUE(QDir(dir_.file(QStringLiteral("数据"))).removeRecursively());
    EXPECT_EQ(export_summary_file(engine_, layout_, kindergarten_summary(), 2016),
              ExportResult::failed);
    // Covers all the failed exports above: not one of them may leave a copy in the archive, not
    // even the last, where only the other folder was missing.
    EXPECT_THAT(files_in(QStringLiteral("历年数据")), IsEmpty());
    EXPECT_THAT(QDir(dir_.path()).entryList(QDir::Files),
                ElementsAre(QStringLiteral("基础库.edb")));
}

class BackupTest : public SummaryCoreTest {
protected:
    // Sorted by name, which is also the order of time, since the stamp runs from year to second
    // with leading zeros.
    QStringList backups() const {
        return QDir(layout_.backup_dir()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // A moment in June 2021 at 9:30; at(15, 7) gives the stamp 20210615-093007.
    static QDateTime at(int day, int second) {
        return QDateTime(QDate(2021, 6, day), QTime(9, 30, second));
    }
};

TEST_F(BackupTest, CopiesTheSummaryStampedAndKeepsTheNewestFive) {
    const std::vector<Record> records{
        kindergarten_record(QStringLiteral("甲区"), QStringLiteral("一"), QStringLiteral("1"))};
    fill_summary(records);
    ASSERT_FALSE(QDir(layout_.backup_dir()).exists()) << "made when first needed";
    ASSERT_TRUE(back_up_summary(engine_, layout_, at(15, 7)));
    EXPECT_THAT(backups(), ElementsAre(QStringLiteral("基础库-20210615-093007.edb")));
    EXPECT_EQ(
        test_support::read_records(path_in(layout_.backup_dir(), backups()[0]), dir_.password()),
        records);

    // Copies taken on later days and seconds: the oldest go, whatever order they were made in.
    for (const QDateTime& taken : {at(20, 1), at(16, 0), at(15, 8), at(21, 59), at(17, 30)}) {
        // The copies are stamped with the time handed in, not the clock's. The fifth call makes
        // six copies in all, one more than is kept.
        ASSERT_TRUE(back_up_summary(engine_, layout_, taken));
    }
    // Of the six, 20210615-093007 is gone. 093008 of the same day stays, so the age is judged to
    // the second.
    EXPECT_THAT(backups(), ElementsAre(QStringLiteral("基础库-20210615-093008.edb"),
                                       QStringLiteral("基础库-20210616-093000.edb"),
                                       QStringLiteral("基础库-20210617-093030.edb"),
                                       QStringLiteral("基础库-20210620-093001.edb"),
                                       QStringLiteral("基础库-20210621-093059.edb")));
}

TEST_F(BackupTest, AFolderThatCannotBeMadeMeansNoCopy) {
    fill_summary(
        {kindergarten_record(QStringLiteral("甲区"), QStringLiteral("一"), QStringLiteral("1"))});
    // A plain file takes the folder's name, so the folder cannot be made on any system, whatever
    // rights the test runs with.
    QFile blocker(layout_.backup_dir());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(back_up_summary(engine_, layout_, at(15, 7)));
    // The failed backup must not remove or replace the file that stands in its way.
    EXPECT_TRUE(QFileInfo(layout_.backup_dir()).isFile());
}

}  // namespace
}  // namespace inspection::bureau
