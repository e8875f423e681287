// A district's preschool-class summary from one pssummary to another: exported by the district,
// imported by the city in the same year, refused a year later.
#include <gmock/gmock.h>
#include <QFile>
#include <QTemporaryDir>

#include "bureau_windows/bureau_window.h"
#include "bureau_windows/programs.h"

namespace inspection {
namespace {

using bureau_windows::BureauWindow;
using bureau_windows::pssummary_program;
using test_support::field;
using test_support::ok_message;
using test_support::Record;

Record preschool_class(const QString& name, const char* verdict_date) {
    Record record = pssummary::preschool_class(name);
    field(record, preschool::opening_date) = QStringLiteral("2012年9月1日");
    field(record, preschool::children) = QStringLiteral("35");
    field(record, preschool::verdict_qualified) = QStringLiteral("1");
    field(record, preschool::verdict_date) = QString::fromUtf8(verdict_date);
    return record;
}

TEST(PssummaryRoundTripTest, AnExportedSummaryIsImportedInItsYearOnly) {
    const std::vector<Record> classes{
        preschool_class(QStringLiteral("阳光学前班"), "2021年6月1日"),
        preschool_class(QStringLiteral("星星学前班"), "2021年6月2日")};
    // A year on, the same file comes from a folder without the new year in its path.
    QTemporaryDir outside;
    const QString moved = outside.filePath(QStringLiteral("甲区上报.edb"));
    ASSERT_FALSE(moved.contains(QStringLiteral("2022")));
    {
        BureauWindow district(pssummary_program);
        district.store_records(classes);
        district.expect_messages([&] { district.menu("导出上报数据库"); },
                                 {bureau_windows::exported});
        const QString exported =
            district.dir_.file(QStringLiteral("数据/2021年甲区学前班汇总数据库.edb"));
        ASSERT_TRUE(QFile::copy(exported, moved));

        BureauWindow city(pssummary_program);
        city.start_import(ui::Answer::no);
        city.import_expecting(exported, {ok_message(QStringLiteral("数据导入成功！"))});
        EXPECT_EQ(city.stored_records(), classes);
    }

    BureauWindow next_year(pssummary_program, QDate(2022, 6, 15));
    next_year.start_import(ui::Answer::no);
    next_year.import_expecting(moved,
                               {ok_message(QStringLiteral("没有找到需要导入的数据库！或导入的数据库"
                                                          "不是今年的！请检查后再导入！"))});
    EXPECT_TRUE(next_year.stored_records().empty());
}

}  // namespace
}  // namespace inspection
