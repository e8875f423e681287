// The city and district totals of a summary file, stored in the statistics file.
#include <gmock/gmock.h>
#include <QFile>

#include "common/record/kindergarten_fields.h"
#include "common/record/preschool_fields.h"
#include "common/record/record_kind.h"
#include "common/record/value_lists.h"
#include "common/statistics/district_statistics.h"
#include "support/program_dir_fixture.h"
#include "support/record_files.h"

namespace inspection::statistics {
namespace {

using test_support::field;
using test_support::Record;

// Both kinds are bound once, so a test chooses a layout by the kind it passes to statistics_of.
const RecordKind& kindergartens = kindergarten_kind();
const RecordKind& preschool_classes = preschool_kind();

// A record of the layout in a district with the given fields set.
Record record_in(const QString& district, std::map<int, QString> fields, int field_count = 50) {
    // The record gets field_count entries before any is set, so a field the test leaves out stays
    // a null text. The tests of the class layout pass 20 instead of the default.
    Record record(field_count);
    // Both layouts start with the district.
    field(record, kindergarten::district) = district;
    // Field numbers count from 1 and list positions from 0, so field 2 goes to record[1]. A number
    // above field_count would fall outside the list.
    for (const auto& [number, text] : fields) record[number - 1] = text;
    return record;
}

// Keeps a program directory with an empty summary file and an empty statistics file for each test.
// The members' order matters: layout_ is built from the path of dir_, so dir_ must be declared
// before it.
class DistrictStatisticsTest : public ::testing::Test {
protected:
    explicit DistrictStatisticsTest(int field_count = kindergarten_field_count)
        : dir_(field_count), layout_(dir_.path(), field_count) {
        // The statistics file has to exist beforehand: the computation fills it but does not
        // create it, and reports statistics_unreadable when it is missing.
        EXPECT_TRUE(create_record_file(layout_.statistics_file(), dir_.password(), field_count));
    }
    // Stores the statistics of the summary records and reads them back.
    std::vector<Record> statistics_of(const std::vector<Record>& summary,
                                      const RecordKind& kind = kindergartens) {
        // write_records clears the file first, so the summary holds just these records. The checks
        // here are EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand
        // in a function that returns one.
        EXPECT_TRUE(test_support::write_records(layout_.base_record_file(), dir_.password(),
                                                summary, layout_.field_count()));
        EXPECT_EQ(compute_district_statistics(engine_, layout_, kind), StatisticsResult::stored);
        // The computation must leave the shared engine_ without a current file, as a test may use
        // the same engine again. A failed read gives an empty list, which the callers' size checks
        // catch.
        EXPECT_FALSE(engine_.has_current_file());
        return test_support::read_records(layout_.statistics_file(), dir_.password(),
                                          layout_.field_count())
            .value_or(std::vector<Record>{});
    }
    // The total of a field for the statistics record of a name.
    static QString total(const std::vector<Record>& statistics, const QString& name, int number) {
        for (const Record& record : statistics) {
            if (field(record, kindergarten::district) == name) return field(record, number);
        }
        // A marker that differs from the empty text of a field without a total, so a missing row
        // is not mistaken for an empty field.
        return QStringLiteral("<none>");
    }

    test_support::TemporaryProgramDir dir_;
    ProgramLayout layout_;
    RecordEngine engine_;
};

// Twelve rows are the whole city followed by the eleven districts, in that order. They are stored
// even when no record names them.
TEST_F(DistrictStatisticsTest, AnEmptySummaryGivesTwelveRecordsOfZeros) {
    const std::vector<Record> statistics = statistics_of({});
    ASSERT_EQ(statistics.size(), 12u);
    QStringList names;
    for (const Record& record : statistics) names << field(record, kindergarten::district);
    EXPECT_EQ(names, QStringList{whole_city()} + statistics_districts());
    for (const Record& record : statistics) {
        // Starts at 2 because field 1 holds the name checked above. A totalled field must read
        // "0", while a field outside the totalled range must stay empty.
        for (int n = 2; n <= kindergarten_field_count; ++n) {
            EXPECT_EQ(record[n - 1],
                      kindergarten::totalled.contains(n) ? QStringLiteral("0") : QString())
                << field(record, kindergarten::district).toStdString() << " m" << n;
        }
    }
}

TEST_F(DistrictStatisticsTest, TotalsTruncateAtEveryAdditionAndCountFlags) {
    using namespace kindergarten;
    // With site_area, 12.5 becomes 12, then 12 + 12.5 = 24.5 becomes 24, where a sum truncated
    // once at the end would give 25. With floor_area, 100 + 200.6 gives 300 and not 301.
    // Truncation goes towards zero, so -3.9 becomes -3, and "abc" adds nothing.
    const std::vector<Record> statistics = statistics_of({
        record_in(QStringLiteral("甲区"), {{site_area, "12.5"},
                                           {floor_area, "100.7"},
                                           {verdict_qualified, "1"},
                                           {children, "-3.9"}}),
        record_in(
            QStringLiteral("甲区"),
            {{site_area, "12.5"}, {floor_area, "200.6"}, {grade_unrated, "1"}, {children, "abc"}}),
        record_in(QStringLiteral("乙区"), {{verdict_not_qualified, "1"}, {staff, "7"}}),
    });
    struct Case {
        QString name;
        int field;
        QString total;
    };
    // The two verdict flags come from different districts: each district counts its own and the
    // city counts both. The last case names a district without records, whose row still holds "0".
    const Case cases[] = {
        {QStringLiteral("甲区"), site_area, "24"},
        {QStringLiteral("甲区"), floor_area, "300"},
        {QStringLiteral("甲区"), verdict_qualified, "1"},
        {QStringLiteral("甲区"), verdict_not_qualified, "0"},
        {QStringLiteral("甲区"), grade_unrated, "1"},
        {QStringLiteral("甲区"), children, "-3"},
        {QStringLiteral("乙区"), verdict_not_qualified, "1"},
        {QStringLiteral("乙区"), staff, "7"},
        {QStringLiteral("全市"), site_area, "24"},
        {QStringLiteral("全市"), floor_area, "300"},
        {QStringLiteral("全市"), verdict_qualified, "1"},
        {QStringLiteral("全市"), verdict_not_qualified, "1"},
        {QStringLiteral("全市"), staff, "7"},
        {QStringLiteral("丙开发区"), staff, "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(total(statistics, c.name, c.field), c.total)
            << c.name.toStdString() << " m" << c.field;
    }
}

// The forms offer "己县" where the statistics row says "己原区": both count in that row.
TEST_F(DistrictStatisticsTest, TheSeventhDistrictCountsUnderEitherNameOtherTextsForTheCityOnly) {
    using namespace kindergarten;
    // Each amount doubles the one before, so a sum shows exactly which records went into it. The
    // empty name, the name with a trailing space and the unlisted name match no district row.
    const std::vector<Record> statistics = statistics_of({
        record_in(QStringLiteral("己县"), {{children, "10"}}),
        record_in(QString(), {{children, "20"}}),
        record_in(QStringLiteral("己原区 "), {{children, "40"}}),
        record_in(QStringLiteral("己原区"), {{children, "80"}}),
        record_in(QStringLiteral("己县区"), {{children, "160"}}),
    });
    // The city takes all five records: 10 + 20 + 40 + 80 + 160 = 310. The district row takes only
    // the two accepted spellings: 10 + 80 = 90.
    EXPECT_EQ(total(statistics, QStringLiteral("全市"), children), QStringLiteral("310"));
    EXPECT_EQ(total(statistics, QStringLiteral("己原区"), children), QStringLiteral("90"));
    EXPECT_EQ(total(statistics, QStringLiteral("己县"), children), QStringLiteral("<none>"));
    ASSERT_EQ(statistics.size(), 12u);
    // Row 0 is the city, so the seventh district stands at index 7, under the name of the
    // statistics list and not that of the forms.
    EXPECT_EQ(field(statistics[7], district), QStringLiteral("己原区"));
}

// Records typed in the forms name their district from the form's list.
TEST_F(DistrictStatisticsTest, DistrictsOfTheFormsAddUpToTheCity) {
    std::vector<Record> summary;
    for (int i = 0; i < 40; ++i) {
        Record record(kindergarten_field_count);
        // Forty records over eleven names give the first seven names four records each and the
        // other four names three, so no form district goes untested.
        field(record, kindergarten::district) = form_districts()[i % 11];
        for (int n = kindergarten::totalled.first; n <= kindergarten::totalled.last; ++n) {
            // Whole numbers from 0 to 12 that vary with record and field, such as (2 * 7 + 5) % 13
            // = 6. Having no fractions, they lose nothing to truncation, so the rows must add up
            // exactly.
            record[n - 1] = QString::number((i * 7 + n) % 13);
        }
        summary.push_back(record);
    }
    const std::vector<Record> statistics = statistics_of(summary);
    ASSERT_EQ(statistics.size(), 12u);
    for (int n = kindergarten::totalled.first; n <= kindergarten::totalled.last; ++n) {
        // Adds up the district rows from index 1 and compares them with the city in row 0. A form
        // name that matched no row would count for the city only and leave the districts short.
        long long districts = 0;
        for (std::size_t i = 1; i < statistics.size(); ++i)
            districts += statistics[i][n - 1].toLongLong();
        EXPECT_EQ(QString::number(districts), statistics[0][n - 1]) << "m" << n;
    }
}

class PreschoolStatisticsTest : public DistrictStatisticsTest {
protected:
    // Gives both record files the class layout. The tests must also pass preschool_classes to
    // statistics_of, whose default kind is the kindergartens.
    PreschoolStatisticsTest() : DistrictStatisticsTest(preschool_field_count) {}
};

TEST_F(PreschoolStatisticsTest, TotalsTheClassFields) {
    // The children add up as 25.5 to 25, then 25 + 30.5 = 55.5 to 55. The care fee is filled in on
    // purpose: its total must stay empty, which shows that it is not a totalled field.
    const std::vector<Record> statistics = statistics_of(
        {record_in(QStringLiteral("癸县"),
                   {{preschool::children, "25.5"}, {preschool::care_fee, "300"}}, 20),
         record_in(QStringLiteral("癸县"),
                   {{preschool::children, "30.5"}, {preschool::verdict_qualified, "1"}}, 20)},
        preschool_classes);
    ASSERT_EQ(statistics.size(), 12u);
    EXPECT_EQ(total(statistics, QStringLiteral("癸县"), preschool::children), QStringLiteral("55"));
    EXPECT_EQ(total(statistics, QStringLiteral("癸县"), preschool::verdict_qualified),
              QStringLiteral("1"));
    EXPECT_EQ(total(statistics, QStringLiteral("癸县"), preschool::care_fee), QString());
    EXPECT_EQ(total(statistics, QStringLiteral("癸县"), preschool::verdict_date), QString());
}

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray bytes_of(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(DistrictStatisticsTest, AFailureLeavesThePreviousStatisticsWhole) {
    // Fills the statistics file first, so that there are earlier totals to lose.
    statistics_of({record_in(QStringLiteral("甲区"), {{kindergarten::children, "5"}})});
    const QByteArray before = bytes_of(layout_.statistics_file());

    // Another program holds the statistics file for writing: this one cannot write it.
    RecordEngine other;
    ASSERT_EQ(layout_.open(other, layout_.statistics_file()), OpenError::none);
    RecordTransaction holding(other);
    // Without an active transaction nothing would hold the file, and the in_use result below would
    // prove nothing.
    ASSERT_TRUE(holding.active());
    EXPECT_EQ(compute_district_statistics(engine_, layout_, kindergartens),
              StatisticsResult::in_use);
    // Closes the holding connection before the bytes are compared, so the file is read with no
    // transaction open on it.
    other.close_all_record_files();
    EXPECT_EQ(bytes_of(layout_.statistics_file()), before);
}

TEST_F(DistrictStatisticsTest, MissingFilesAreToldAndNothingIsWritten) {
    statistics_of({});
    const QByteArray before = bytes_of(layout_.statistics_file());
    // Only the summary is moved away, so the result must name the summary, and the statistics file
    // must keep its bytes.
    ASSERT_TRUE(QFile::rename(layout_.base_record_file(), dir_.file(QStringLiteral("别处.edb"))));
    EXPECT_EQ(compute_district_statistics(engine_, layout_, kindergartens),
              StatisticsResult::summary_unreadable);
    EXPECT_EQ(bytes_of(layout_.statistics_file()), before);

    // The summary has to be back before the statistics file is removed, or the second call would
    // fail for the first reason again.
    ASSERT_TRUE(QFile::rename(dir_.file(QStringLiteral("别处.edb")), layout_.base_record_file()));
    ASSERT_TRUE(QFile::remove(layout_.statistics_file()));
    EXPECT_EQ(compute_district_statistics(engine_, layout_, kindergartens),
              StatisticsResult::statistics_unreadable);
    // The failed call must not leave a new, empty statistics file behind.
    EXPECT_FALSE(QFile::exists(layout_.statistics_file()));
}

}  // namespace
}  // namespace inspection::statistics
