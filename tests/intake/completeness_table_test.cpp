// The roster per district, as 上报情况 and the tool's console show it: of the roster's records,
// those reported and those not, under the roster's district; those added, under the summary's.
#include <gtest/gtest.h>

#include <vector>

#include "common/intake/completeness_table.h"

namespace inspection::intake {
namespace {

using bureau::NamedRecord;
using Rows = std::vector<QStringList>;

// The key doubles as the code and as the end of the name, so units given the same key stand for
// one kindergarten even where their districts differ.
NamedRecord unit(const char* district, const char* key) {
    return {.district = QString::fromUtf8(district),
            .name = QStringLiteral("园") + QString::fromUtf8(key),
            .code = QString::fromUtf8(key),
            .key = QString::fromUtf8(key)};
}

struct Case {
    // Becomes the test's name in the suite below, so it must be unique there and hold only
    // letters, digits or underscores.
    const char* what;
    std::vector<NamedRecord> roster;
    std::vector<NamedRecord> summary;
    Rows rows;  // 区县, 名册, 已上报, 未上报, 新增; the whole city first
};

class CompletenessTableTest : public ::testing::TestWithParam<Case> {};

TEST_P(CompletenessTableTest, CountsTheRostersKindergartensReportedAndNotApartFromThoseAdded) {
    const Case& c = GetParam();
    // The real comparison feeds the table, so a case covers both the matching by key and the
    // counting per district.
    const bureau::Completeness completeness = bureau::compare_with_roster(c.roster, c.summary);
    const analysis::ResultTable table = completeness_table(completeness);
    EXPECT_EQ(table.columns, (QStringList{"区县", "名册", "已上报", "未上报", "新增"}));
    // Compares the order of the rows as well: in NobodyReported the unit without a district comes
    // first in the roster, yet its row （空） comes last.
    EXPECT_EQ(table.rows, c.rows);
    long long listed = 0;
    for (const QStringList& row : table.rows) {
        SCOPED_TRACE(row.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(row[1].toInt(), row[2].toInt() + row[3].toInt()) << "名册 = 已上报 + 未上报";
        // The city's row already holds the districts' sum and would count twice:
        // ReportedAndAddedApart lists 1 + 0 = 1, not 2.
        if (row[0] != QStringLiteral("全市")) listed += row[3].toInt();
    }
    EXPECT_EQ(listed, static_cast<long long>(completeness.not_reported.size()))
        << "the districts' 未上报 add up to the list of those not reported";
}

// In the first case the roster has keys 1, 2, 3 and the summary 1, 3, 4, 5: 1 and 3 are reported,
// 2 is not, 4 and 5 are added. The moved key 1 counts as reported in 甲区, where the roster has it,
// and is not added in 乙区, which still gets a row of zeros.
INSTANTIATE_TEST_SUITE_P(
    Seasons, CompletenessTableTest,
    ::testing::Values(
        Case{"ReportedAndAddedApart",
             {unit("甲区", "1"), unit("甲区", "2"), unit("乙区", "3")},
             {unit("甲区", "1"), unit("乙区", "3"), unit("乙区", "4"), unit("甲区", "5")},
             {{"全市", "3", "2", "1", "2"},
              {"甲区", "2", "1", "1", "1"},
              {"乙区", "1", "1", "0", "1"}}},
        Case{"AllReportedAndManyAdded",
             {unit("甲区", "1"), unit("乙区", "2")},
             {unit("甲区", "1"), unit("乙区", "2"), unit("甲区", "3"), unit("甲区", "4")},
             {{"全市", "2", "2", "0", "2"},
              {"甲区", "1", "1", "0", "2"},
              {"乙区", "1", "1", "0", "0"}}},
        Case{"AMovedKindergartenCountsWhereTheRosterHasIt",
             {unit("甲区", "1"), unit("甲区", "2")},
             {unit("乙区", "1")},
             {{"全市", "2", "1", "1", "0"},
              {"甲区", "2", "1", "1", "0"},
              {"乙区", "0", "0", "0", "0"}}},
        Case{"AKeyTwiceInTheRosterCountsOnce",
             {unit("甲区", "1"), unit("甲区", "1"), unit("甲区", "2")},
             {unit("甲区", "1")},
             {{"全市", "2", "1", "1", "0"}, {"甲区", "2", "1", "1", "0"}}},
        Case{"AKeyTwiceInTheSummaryIsAddedOnce",
             {unit("甲区", "1")},
             {unit("甲区", "1"), unit("丙开发区", "7"), unit("丙开发区", "7")},
             {{"全市", "1", "1", "0", "1"},
              {"甲区", "1", "1", "0", "0"},
              {"丙开发区", "0", "0", "0", "1"}}},
        Case{"NobodyReported",
             {unit("", "1"), unit("乙区", "2")},
             {},
             {{"全市", "2", "0", "2", "0"},
              {"乙区", "1", "0", "1", "0"},
              {"（空）", "1", "0", "1", "0"}}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace inspection::intake
