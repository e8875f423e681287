// 导出上报数据库 and the year archives 查看2015年数据 to 查看2022年数据.
#include <gmock/gmock.h>
#include <QComboBox>
#include <QDir>

#include "kgsummary_window_fixture.h"

namespace inspection::kgsummary {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Tests hand these to expect_messages as the list of messages a command must show; an empty list
// there stands for a command that runs without a message.
const Message exported = ok_message(QStringLiteral("报表导出成功！"));
const Message export_failed = ok_message(QStringLiteral("上报数据报表导出失败，请重新填报！"));
const Message no_archive = ok_message(QStringLiteral("对不起，没有找到你需要的数据！"));

// A kindergarten with a verdict, so that stepping away from it asks nothing.
Record judged(const QString& name, const QString& code, const QString& district) {
    Record record = kindergarten(name, code, district);
    // A verdict is stored as a "1" in the field belonging to it. The test of an archive verdict
    // below relies on this when it moves the mark to another field.
    field(record, kindergarten::verdict_qualified) = QStringLiteral("1");
    return record;
}

// Numbers run from 1: prefix 甲 and count 2 give 甲园1 with code 370200001 and 甲园2 with 370200002.
// Two calls with different prefixes share their codes, so only the name tells an archive record
// from a summary record. From count 10 on, the codes grow to ten digits.
std::vector<Record> summary_of(const QString& prefix, int count) {
    std::vector<Record> records;
    for (int i = 1; i <= count; ++i) {
        records.push_back(judged(QStringLiteral("%1园%2").arg(prefix).arg(i),
                                 QStringLiteral("37020000%1").arg(i), QStringLiteral("甲区")));
    }
    return records;
}

class ExportAndArchiveTest : public KgsummaryWindowTest {
protected:
    QStringList files_in(const char* folder) const {
        // Hidden files are listed too, so a leftover with a leading dot would also break the exact
        // lists. QDir sorts by name unless told otherwise, which lets ElementsAre expect a fixed
        // order. A folder that does not exist gives an empty list.
        return QDir(dir_.file(QString::fromUtf8(folder))).entryList(QDir::Files | QDir::Hidden);
    }
    // An archive of the program directory holding the records.
    QString archive(const QString& name, const std::vector<Record>& records) {
        const QString path = dir_.file(QStringLiteral("历年数据/") + name);
        // EXPECT, not ASSERT, because GoogleTest allows fatal assertions only in functions
        // returning void.
        EXPECT_TRUE(create_record_file(path, dir_.password(), kindergarten_field_count));
        EXPECT_TRUE(test_support::write_records(path, dir_.password(), records));
        return path;
    }
    // Reaches a record by way of the query panel, so the records must be stored first. The text
    // typed is only part of a name, 园2 for 甲园2; among the few records used here it fits just one.
    void go_to_record(int number) {
        menu("查询数据");
        driver_.type_into(QStringLiteral("编辑框36"), QStringLiteral("园%1").arg(number));
        click("按钮1");
    }
};

TEST_F(ExportAndArchiveTest, CopiesTheSummaryIntoBothFoldersNamedAfterTheFirstDistrict) {
    // The first record lies in 乙区 although the second has the lower code, so a file name taken
    // from a sorted list would differ from the expected one.
    const std::vector<Record> records{
        judged(QStringLiteral("乙园"), QStringLiteral("370200002"), QStringLiteral("乙区")),
        judged(QStringLiteral("甲园"), QStringLiteral("370200001"), QStringLiteral("甲区"))};
    store_records(records);
    expect_messages([this] { menu("导出上报数据库"); }, {exported});
    const QString name = QStringLiteral("2021年乙区幼儿园汇总数据库.edb");
    EXPECT_THAT(files_in("数据"), ElementsAre(name));
    EXPECT_THAT(files_in("历年数据"), ElementsAre(name));
    EXPECT_EQ(stored_records(dir_.file(QStringLiteral("数据/") + name)), records);
    EXPECT_EQ(stored_records(dir_.file(QStringLiteral("历年数据/") + name)), records);
    // The export must leave the source file with the same records in the same order.
    EXPECT_EQ(stored_records(), records);
    EXPECT_FALSE(control("标签44").isVisible());
}

TEST_F(ExportAndArchiveTest, ExportingAgainReplacesTheYearsCopiesAndANewYearAddsItsOwn) {
    store_records(summary_of(QStringLiteral("甲"), 1));
    expect_messages([this] { menu("导出上报数据库"); }, {exported});
    const std::vector<Record> grown = summary_of(QStringLiteral("甲"), 2);
    // Year and first district are unchanged, so the second export meets its own earlier file.
    // Appending would leave 1 + 2 = 3 records there; replacing leaves the 2 of the grown summary.
    store_records(grown);
    expect_messages([this] { menu("导出上报数据库"); }, {exported});
    const QString name2021 = QStringLiteral("2021年甲区幼儿园汇总数据库.edb");
    EXPECT_EQ(stored_records(dir_.file(QStringLiteral("数据/") + name2021)), grown);

    // The year in the name follows the test clock, so moving it to 2022 gives a second file beside
    // the one of 2021.
    clock_.set_today(QDate(2022, 1, 3));
    expect_messages([this] { menu("导出上报数据库"); }, {exported});
    const QString name2022 = QStringLiteral("2022年甲区幼儿园汇总数据库.edb");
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
    // rmdir removes only an empty folder, so this has to come before any export.
    ASSERT_TRUE(QDir(dir_.path()).rmdir(QStringLiteral("数据")));
    expect_messages([this] { menu("导出上报数据库"); }, {export_failed});
    // The archive folder still exists here, yet it must not receive a copy when the other one
    // cannot be written.
    EXPECT_THAT(files_in("历年数据"), IsEmpty());
}

TEST_F(ExportAndArchiveTest, TheShownRecordStaysShownAfterAnExport) {
    store_records(summary_of(QStringLiteral("甲"), 3));
    go_to_record(2);
    expect_messages([this] { menu("导出上报数据库"); }, {exported});
    EXPECT_TRUE(control("分组框1").isVisible());
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("甲园2"));
    // Going on to record 3 shows that the position survived the export, not only the displayed
    // text. No question appears because judged records carry a verdict.
    expect_messages([this] { click("按钮3"); }, {});
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("甲园3"));
}

TEST_F(ExportAndArchiveTest, AYearWithoutArchiveSaysSoAndLeavesTheWindow) {
    store_records(summary_of(QStringLiteral("甲"), 2));
    archive(QStringLiteral("2015年甲区幼儿园汇总数据库.edb"), summary_of(QStringLiteral("旧"), 2));
    // This name lacks the 年 after 2016, so it does not count as an archive of that year.
    archive(QStringLiteral("2016甲区幼儿园汇总数据库.edb"), summary_of(QStringLiteral("旧"), 2));
    go_to_record(2);
    expect_messages([this] { menu("查看2016年数据"); }, {no_archive});
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("甲园2"));
    expect_messages([this] { menu("查看2022年数据"); }, {no_archive});
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("甲园2"));
}

TEST_F(ExportAndArchiveTest, ShowsTheArchiveRecordAtThePositionAndStepsBackIntoTheSummary) {
    store_records(summary_of(QStringLiteral("今"), 4));
    archive(QStringLiteral("2016年甲区幼儿园汇总数据库.edb"), summary_of(QStringLiteral("旧"), 4));
    // Summary and archive have equal length, so position 3 exists in both: the archive shows 旧园3,
    // and the next step leads to 3 + 1 = 4 in the summary.
    go_to_record(3);
    expect_messages([this] { menu("查看2016年数据"); }, {});
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("旧园3"));
    expect_messages([this] { click("按钮3"); }, {});
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("今园4"));
    menu("查看2016年数据");
    expect_messages([this] { menu("浏览数据"); }, {});
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("今园4"));
}

TEST_F(ExportAndArchiveTest, ShowsTheFirstArchiveOfTheYearByName) {
    store_records(summary_of(QStringLiteral("今"), 1));
    archive(QStringLiteral("2019年乙.edb"), summary_of(QStringLiteral("乙"), 1));
    // With nothing between 年 and the extension this name sorts first, since a dot comes before
    // Chinese characters. It is created second, so creation order cannot give the same result.
    archive(QStringLiteral("2019年.edb"), summary_of(QStringLiteral("空名"), 1));
    archive(QStringLiteral("2019年甲.edb"), summary_of(QStringLiteral("甲"), 1));
    menu("查看2019年数据");
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("空名园1"));
}

TEST_F(ExportAndArchiveTest, AShortArchiveShowsItsLastRecordAndKeepsThePosition) {
    store_records(summary_of(QStringLiteral("今"), 4));
    archive(QStringLiteral("2018年甲区幼儿园汇总数据库.edb"), summary_of(QStringLiteral("旧"), 2));
    // The archive ends at record 2, so position 3 falls back to its last record for display only.
    // Had the position moved to 2, stepping back would show 今园1.
    go_to_record(3);
    menu("查看2018年数据");
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("旧园2"));
    // From position 3, not from the archive's last record 2.
    expect_messages([this] { click("按钮4"); }, {});
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("今园2"));
}

TEST_F(ExportAndArchiveTest, AVerdictOnAnArchiveRecordChangesTheArchiveOnly) {
    const std::vector<Record> summary = summary_of(QStringLiteral("今"), 2);
    store_records(summary);
    std::vector<Record> old = summary_of(QStringLiteral("旧"), 2);
    const QString path = archive(QStringLiteral("2020年甲区幼儿园汇总数据库.edb"), old);
    go_to_record(2);
    menu("查看2020年数据");
    driver_.pick_item(QStringLiteral("组合框7"), QStringLiteral("不合格"));
    expect_messages(
        [this] { click("按钮5"); },
        {ok_message(QStringLiteral("确认该院为不合格幼儿园，如果有误，可返回重新确认！"))});
    // The list written to the archive now serves as the expectation: the mark moves from one
    // verdict field to the other, and the date is the test clock's day, with no leading zero in
    // the month. Comparing whole records also proves that record 1 is untouched.
    field(old[1], kindergarten::verdict_qualified) = QString();
    field(old[1], kindergarten::verdict_not_qualified) = QStringLiteral("1");
    field(old[1], kindergarten::verdict_date) = QStringLiteral("2021年6月15日");
    EXPECT_EQ(stored_records(path), old);
    // Record 2 has code 370200002 in both files, so a verdict written to the wrong file would show
    // up here.
    EXPECT_EQ(stored_records(), summary);
}

}  // namespace
}  // namespace inspection::kgsummary
