// 导出上报数据库 and the year archives 查看2015年 to 查看2022年.
#include <gmock/gmock.h>
#include <QDir>

#include "pssummary_window_fixture.h"

namespace inspection::pssummary {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const Message exported = ok_message(QStringLiteral("报表导出成功！"));
const Message no_archive = ok_message(QStringLiteral("对不起，没有找到你需要的数据！"));

// A class with a verdict, so that stepping away from it asks nothing.
Record judged(const QString& name, const QString& district = QStringLiteral("甲区")) {
    Record record = preschool_class(name, district);
    field(record, preschool::verdict_qualified) = QStringLiteral("1");
    return record;
}

// Names run 班1, 班2 and so on after the prefix, so a displayed name tells both which file a record
// came from and its position there: the prefix 旧 with a count of 3 ends in 旧班3.
std::vector<Record> summary_of(const QString& prefix, int count) {
    std::vector<Record> records;
    for (int i = 1; i <= count; ++i)
        records.push_back(judged(QStringLiteral("%1班%2").arg(prefix).arg(i)));
    return records;
}

class ExportAndArchiveTest : public PssummaryWindowTest {
protected:
    // Hidden files are listed too, so a leftover dot file would fail the checks on a folder's
    // content. QDir sorts by name unless told otherwise, which fixes the order ElementsAre
    // expects. A folder that does not exist gives an empty list.
    QStringList files_in(const char* folder) const {
        return QDir(dir_.file(QString::fromUtf8(folder))).entryList(QDir::Files | QDir::Hidden);
    }
    // The file name is taken whole, so a test can also place a file that departs from the export's
    // naming pattern. The returned path lets the test read the file back later.
    QString archive(const QString& name, const std::vector<Record>& records) {
        const QString path = dir_.file(QStringLiteral("历年数据/") + name);
        make_file(path, records);
        return path;
    }
    // Reaches a record through the search panel by typing 班3 for record 3. This depends on the
    // names from summary_of and on fewer than ten records, since 班1 is also part of 班10.
    void go_to_record(int number) {
        menu("查询数据");
        driver_.type_into(QStringLiteral("编辑框36"), QStringLiteral("班%1").arg(number));
        click("按钮3");
    }
};

TEST_F(ExportAndArchiveTest, CopiesTheSummaryIntoBothFoldersNamedAfterTheFirstDistrict) {
    // The districts differ, so the exported name shows which record supplied it.
    const std::vector<Record> records{judged(QStringLiteral("乙班"), QStringLiteral("乙区")),
                                      judged(QStringLiteral("甲班"), QStringLiteral("甲区"))};
    store_records(records);
    expect_messages([this] { menu("导出上报数据库"); }, {exported});
    const QString name = QStringLiteral("2021年乙区学前班汇总数据库.edb");
    EXPECT_THAT(files_in("数据"), ElementsAre(name));
    EXPECT_THAT(files_in("历年数据"), ElementsAre(name));
    EXPECT_EQ(stored_records(dir_.file(QStringLiteral("数据/") + name)), records);
    EXPECT_EQ(stored_records(dir_.file(QStringLiteral("历年数据/") + name)), records);
    // The export copies the summary: the source must still hold the same records afterwards.
    EXPECT_EQ(stored_records(), records);
    EXPECT_FALSE(control("标签44").isVisible());
}

TEST_F(ExportAndArchiveTest, AnEmptyFirstDistrictLeavesItsPlaceInTheNameEmpty) {
    // The second record does have a district, so this also shows that the export does not go on to
    // the next record for a name. The year is followed directly by 学前班.
    store_records({judged(QStringLiteral("甲班"), QString()),
                   judged(QStringLiteral("乙班"), QStringLiteral("乙区"))});
    expect_messages([this] { menu("导出上报数据库"); }, {exported});
    EXPECT_THAT(files_in("数据"), ElementsAre(QStringLiteral("2021年学前班汇总数据库.edb")));
    EXPECT_THAT(files_in("历年数据"), ElementsAre(QStringLiteral("2021年学前班汇总数据库.edb")));
}

TEST_F(ExportAndArchiveTest, ExportingAgainReplacesTheYearsCopiesAndANewYearAddsItsOwn) {
    store_records(summary_of(QStringLiteral("甲"), 1));
    expect_messages([this] { menu("导出上报数据库"); }, {exported});
    // One record more than the first export held, so reading back two records proves that the
    // existing copy was overwritten and not kept.
    const std::vector<Record> grown = summary_of(QStringLiteral("甲"), 2);
    store_records(grown);
    expect_messages([this] { menu("导出上报数据库"); }, {exported});
    const QString name2021 = QStringLiteral("2021年甲区学前班汇总数据库.edb");
    EXPECT_EQ(stored_records(dir_.file(QStringLiteral("数据/") + name2021)), grown);

    // The year in the name follows the test clock. The records stay the same, yet the next export
    // gets a new name and the 2021 copies remain beside it.
    clock_.set_today(QDate(2022, 1, 3));
    expect_messages([this] { menu("导出上报数据库"); }, {exported});
    const QString name2022 = QStringLiteral("2022年甲区学前班汇总数据库.edb");
    EXPECT_THAT(files_in("数据"), ElementsAre(name2021, name2022));
    EXPECT_THAT(files_in("历年数据"), ElementsAre(name2021, name2022));
}

TEST_F(ExportAndArchiveTest, AnEmptySummaryIsNotExported) {
    expect_messages([this] { menu("导出上报数据库"); },
                    {ok_message(QStringLiteral("系统中没有数据，请在数据处理中填报！"))});
    EXPECT_THAT(files_in("数据"), IsEmpty());
    EXPECT_THAT(files_in("历年数据"), IsEmpty());
}

TEST_F(ExportAndArchiveTest, WithoutTheDataFolderNothingIsExported) {
    store_records(summary_of(QStringLiteral("甲"), 1));
    // rmdir removes only an empty folder, so the assertion also confirms that nothing was in 数据
    // before the export.
    ASSERT_TRUE(QDir(dir_.path()).rmdir(QStringLiteral("数据")));
    expect_messages([this] { menu("导出上报数据库"); },
                    {ok_message(QStringLiteral("上报数据报表导出失败，请重新填报！"))});
    // A failure on the one folder must not leave a copy in the other, or the year would have an
    // archive that was never reported as exported.
    EXPECT_THAT(files_in("历年数据"), IsEmpty());
}

TEST_F(ExportAndArchiveTest, AYearWithoutArchiveSaysSoAndLeavesTheWindowEmpty) {
    store_records(summary_of(QStringLiteral("今"), 2));
    // Two near misses: the first file belongs to a year that is not asked for, and the second has
    // the right digits but no 年 after them. 查看2016年 must accept neither.
    archive(QStringLiteral("2015年甲区学前班汇总数据库.edb"), summary_of(QStringLiteral("旧"), 2));
    archive(QStringLiteral("2016甲区学前班汇总数据库.edb"), summary_of(QStringLiteral("旧"), 2));
    // Brings record panels onto the window first, so that the check for hidden controls below has
    // something to prove.
    go_to_record(2);
    for (const char* item : {"查看2016年", "查看2022年"}) {
        SCOPED_TRACE(item);
        expect_messages([&] { menu(item); }, {no_archive});
        for (const char* hidden : {"标签44", "分组框1", "分组框2", "分组框6", "分组框7", "标签46",
                                   "编辑框35", "按钮2"}) {
            EXPECT_FALSE(control(hidden).isVisible()) << hidden;
        }
    }
}

TEST_F(ExportAndArchiveTest, ShowsTheArchiveRecordAtThePositionAndStepsBackIntoTheSummary) {
    // Both files have four records, so the prefix alone tells whether the summary (今) or the
    // archive (旧) is on show, and the number tells the position.
    store_records(summary_of(QStringLiteral("今"), 4));
    archive(QStringLiteral("2016年甲区学前班汇总数据库.edb"), summary_of(QStringLiteral("旧"), 4));
    go_to_record(3);
    expect_messages([this] { menu("查看2016年"); }, {});
    EXPECT_TRUE(control("分组框1").isVisible());
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("旧班3"));
    expect_messages([this] { click("按钮5"); }, {});
    // The step goes from position 3 to 4 and lands in the summary, so viewing the archive changed
    // the source of the display but not the position.
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("今班4"));
    menu("查看2016年");
    expect_messages([this] { menu("浏览数据"); }, {});
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("今班4"));
}

TEST_F(ExportAndArchiveTest, ShowsTheFirstArchiveOfTheYearByName) {
    store_records(summary_of(QStringLiteral("今"), 1));
    // The files are written in the order 乙, 丙, 甲, so the expected one is neither the first nor the
    // last written.
    archive(QStringLiteral("2019年乙区学前班汇总数据库.edb"), summary_of(QStringLiteral("乙"), 1));
    archive(QStringLiteral("2019年丙开发区学前班汇总数据库.edb"),
            summary_of(QStringLiteral("丙"), 1));
    archive(QStringLiteral("2019年甲区学前班汇总数据库.edb"), summary_of(QStringLiteral("甲"), 1));
    // In name order 丙 (U+4E19) comes before 乙 (U+4E59) and 甲 (U+7532).
    menu("查看2019年");
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("丙班1"));
}

TEST_F(ExportAndArchiveTest, AShortArchiveShowsItsLastRecordAndKeepsThePosition) {
    store_records(summary_of(QStringLiteral("今"), 4));
    // With two records here and the window at position 3, the display falls back to record 2.
    archive(QStringLiteral("2018年甲区学前班汇总数据库.edb"), summary_of(QStringLiteral("旧"), 2));
    go_to_record(3);
    menu("查看2018年");
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("旧班2"));
    // From position 3, not from the archive's last record 2.
    expect_messages([this] { click("按钮4"); }, {});
    // Counting back from 2 would have shown 今班1 instead.
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("今班2"));
}

TEST_F(ExportAndArchiveTest, AVerdictOnAnArchiveRecordChangesTheArchiveOnly) {
    const std::vector<Record> summary = summary_of(QStringLiteral("今"), 2);
    store_records(summary);
    std::vector<Record> old = summary_of(QStringLiteral("旧"), 2);
    const QString path = archive(QStringLiteral("2020年甲区学前班汇总数据库.edb"), old);
    go_to_record(2);
    menu("查看2020年");
    driver_.pick_item(QStringLiteral("组合框4"), QStringLiteral("不合格"));
    expect_messages(
        [this] { click("按钮6"); },
        {ok_message(QStringLiteral("确认该机构为不合格学前班，如果有误，可返回重新确认！"))});
    // Position 2 is index 1. The old flag has to be cleared as well as the new one set, or the
    // record would carry two verdicts. The date is that of the verdict, in 2021, and not of the
    // archive's year 2020.
    field(old[1], preschool::verdict_qualified) = QString();
    field(old[1], preschool::verdict_not_qualified) = QStringLiteral("1");
    field(old[1], preschool::verdict_date) = QStringLiteral("2021年6月15日");
    // Comparing all records in full also catches a change to a field or a neighbour that the
    // verdict should not touch.
    EXPECT_EQ(stored_records(path), old);
    EXPECT_EQ(stored_records(), summary);
}

}  // namespace
}  // namespace inspection::pssummary
