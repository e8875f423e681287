// A summary's figures in memory and two years compared: what compare and report stand on.
#include <gtest/gtest.h>

#include <array>

#include "common/bureau/summary_figures.h"
#include "common/record/kindergarten_fields.h"
#include "common/statistics/district_statistics.h"
#include "support/record_files.h"

namespace inspection::bureau {
namespace {

using test_support::field;
using test_support::Record;

// Builds a record of kindergarten_field_count fields in which only the ones set here hold text.
// The name is the district followed by the code, so district 甲区 and code 4 give 甲区4, which a later
// test expects back. With the default verdicts no field is "1", and the record counts as
// undecided.
Record kindergarten(const QString& district, const QString& code, const QString& children,
                    std::array<const char*, 3> verdicts = {"", "", ""}) {
    Record record(kindergarten_field_count);
    field(record, kindergarten::district) = district;
    field(record, kindergarten::name) = district + code;
    field(record, kindergarten::code) = code;
    field(record, kindergarten::children) = children;
    // The verdict fields follow one another from verdicts.first, so index k is both the place in
    // the array and the distance from the first field.
    for (int k = 0; k < 3; ++k) field(record, kindergarten::verdicts.first + k) = verdicts[k];
    return record;
}

// Records are added in the order given, and repeated ones are added again. The tests that index
// named() rely on that order.
SummaryFigures figures_of(const std::vector<Record>& records) {
    SummaryFigures figures(kindergarten_summary());
    for (const Record& record : records) figures.add(record);
    return figures;
}

// The name must be one of the statistics names: indexOf gives -1 for an unknown one, which the
// cast turns into a huge row far out of range.
std::size_t row_of(const char* name) {
    return static_cast<std::size_t>(statistics::statistics_names().indexOf(name));
}

// A record counts for the whole city and for its district; a verdict is decided as the windows
// read the verdict group, by a field that is exactly "1".
TEST(SummaryFigures, CountRecordsAndUndecidedOnesPerStatisticsRecord) {
    // Totals come out whole: 10 and 2.5 make 12 in 甲区, and the city's 17.5 makes 17. Two records
    // are undecided, the second with no verdict at all and the fourth because "1 " has a trailing
    // space. 己县 is counted in the row 己原区, while 外区 is looked for only in the city's four records.
    const SummaryFigures figures = figures_of({
        kindergarten("甲区", "1", "10", {"1", "", ""}),
        kindergarten("甲区", "2", "2.5", {"", "", ""}),
        kindergarten("己县", "3", "4", {"", "", "1"}),
        kindergarten("外区", "4", "1", {"", "1 ", ""}),
    });
    struct Expected {
        const char* row;
        int records;
        int undecided;
        long long children;
    };
    for (const Expected& expected : {Expected{"全市", 4, 2, 17}, Expected{"甲区", 2, 1, 12},
                                     Expected{"己原区", 1, 0, 4}, Expected{"乙区", 0, 0, 0}}) {
        SCOPED_TRACE(expected.row);
        const std::size_t row = row_of(expected.row);
        EXPECT_EQ(figures.records(row), expected.records);
        EXPECT_EQ(figures.undecided(row), expected.undecided);
        EXPECT_EQ(figures.total(row, kindergarten::children), expected.children);
    }
    // The totals are the statistics records' own.
    const std::vector<QStringList> statistics = figures.statistics_records();
    for (std::size_t row = 0; row < figures.rows(); ++row) {
        // Fields are numbered from 1 and the list from 0, hence the minus one.
        EXPECT_EQ(QString::number(figures.total(row, kindergarten::children)),
                  statistics[row][kindergarten::children - 1]);
    }
}

// The difference is divided by the earlier value: 110 after 100 gives 10 per cent, and 0 after 8
// gives -100. An earlier value of 0 leaves the per cent empty, even when both years are 0, but the
// difference is still given.
TEST(SummaryFigures, ChangesInPerCentOfTheEarlierYearAndNoneOfNothing) {
    struct Case {
        long long now;
        long long then;
        long long difference;
        std::optional<double> per_cent;
    };
    for (const Case& test : {Case{110, 100, 10, 10.0}, Case{0, 8, -8, -100.0},
                             Case{5, 0, 5, std::nullopt}, Case{0, 0, 0, std::nullopt}}) {
        const Change change = change_between(test.now, test.then);
        EXPECT_EQ(change.difference, test.difference);
        // The doubles are compared exactly, so a new case needs a per cent that comes out without
        // rounding.
        EXPECT_EQ(change.per_cent, test.per_cent) << test.now << " " << test.then;
    }
}

TEST(SummaryFigures, RecordsAppearAndDisappearByKeyEachOnce) {
    // Code 3 is twice in this year only and code 2 twice in the earlier year only, yet each is
    // expected once. Code 1 is in both years with other children, which makes it a change in the
    // totals and neither an appearance nor a disappearance.
    const SummaryFigures now =
        figures_of({kindergarten("甲区", "1", "10"), kindergarten("乙区", "3", "5"),
                    kindergarten("乙区", "3", "5")});
    const SummaryFigures then =
        figures_of({kindergarten("丙开发区", "2", "7"), kindergarten("甲区", "1", "12"),
                    kindergarten("丙开发区", "2", "7")});

    const YearComparison comparison = compare_years(now, then);

    const auto codes = [](const std::vector<NamedRecord>& records) {
        QStringList list;
        for (const NamedRecord& record : records) list << record.code;
        return list;
    };
    EXPECT_EQ(codes(comparison.appeared), QStringList({"3"}));
    EXPECT_EQ(codes(comparison.disappeared), QStringList({"2"}));
    // The inner index of changes counts from the first totalled field, not from field 1, so a
    // field number has to be reduced by it.
    const int first = kindergarten::totalled.first;
    const Change jia = comparison.changes[row_of("甲区")][kindergarten::children - first];
    EXPECT_EQ(jia.now, 10);
    EXPECT_EQ(jia.then, 12);
    EXPECT_EQ(jia.difference, -2);
    // There is a row for each statistics row, also for districts without records, and in it a
    // change for each totalled field.
    EXPECT_EQ(comparison.changes.size(), now.rows());
    EXPECT_EQ(comparison.changes.front().size(),
              static_cast<std::size_t>(kindergarten::totalled.size()));
}

// A window keeps the figures of both years for its export, not their names: let go once compared,
// the totals and counts stay, and so does the comparison made with them.
TEST(SummaryFigures, LetGoOfTheirNamesAndKeepTheirFigures) {
    // The first and third records are of one district and the second of another, which the checks
    // of shared text need.
    SummaryFigures now =
        figures_of({kindergarten("甲区", "1", "10"), kindergarten("乙区", "3", "5"),
                    kindergarten("甲区", "4", "2")});
    const SummaryFigures then = figures_of({kindergarten("甲区", "1", "12")});
    // The records of a district share its text.
    EXPECT_EQ(now.named()[0].district.constData(), now.named()[2].district.constData());
    // constData gives the address of the text, so these two checks tell shared storage from text
    // that is merely equal.
    EXPECT_NE(now.named()[0].district.constData(), now.named()[1].district.constData());
    // Compared while the names are still held, because the lists of appeared records are made from
    // them.
    const YearComparison comparison = compare_years(now, then);
    const std::size_t jia = row_of("甲区");
    const int children = kindergarten::children;

    now.forget_names();

    EXPECT_TRUE(now.named().empty());
    // Row 0 is the whole city.
    EXPECT_EQ(now.records(0), 3);
    EXPECT_EQ(now.records(jia), 2);
    EXPECT_EQ(now.total(jia, children), 12);
    EXPECT_EQ(now.statistics_records(),
              figures_of({kindergarten("甲区", "1", "10"), kindergarten("乙区", "3", "5"),
                          kindergarten("甲区", "4", "2")})
                  .statistics_records());
    // Codes 3 and 4 are new. 甲区4 comes first although 乙区3 was added before it, so the list does
    // not follow the order of adding. Its name is still readable after forget_names.
    EXPECT_EQ(comparison.appeared.size(), 2u);
    EXPECT_EQ(comparison.appeared.front().name, QStringLiteral("甲区4"));
}

}  // namespace
}  // namespace inspection::bureau
