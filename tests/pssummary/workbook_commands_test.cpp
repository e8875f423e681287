// 导出汇总Excel表格 and 导出统计Excel表格: the workbooks in 数据 as xlrd reads them, and the
// statistics behind the second.
#include <gmock/gmock.h>
#include <QDir>

#include "common/record/value_lists.h"
#include "pssummary_window_fixture.h"
#include "xls/workbook_probe.h"

namespace inspection::pssummary {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const Message workbook_written = ok_message(QStringLiteral("Excel文件成功！"));
const Message statistics_done = ok_message(QStringLiteral("统计数据结束！"));

// Record k of a summary: its district, then texts that tell record and field apart.
Record numbered(const QString& district, int k) {
    // Field numbers count from 1 and indexes from 0, hence n - 1. Field 7 of record 2 becomes
    // "2.7", so a value in the wrong row or column gives itself away. The district then replaces
    // the first text.
    Record record(preschool_field_count);
    for (int n = 1; n <= preschool_field_count; ++n)
        record[n - 1] = QStringLiteral("%1.%2").arg(k).arg(n);
    field(record, preschool::district) = district;
    return record;
}

// A class of a district with a verdict item (-1 for none) and figures.
Record counted(const QString& district, int verdict, const QString& children, int staff) {
    Record record = preschool_class(QStringLiteral("%1的班").arg(district), district);
    // The items follow the fields m4 to m6, so 0 sets m4, 1 sets m5 and 2 sets m6.
    if (verdict >= 0) record[preschool::verdict_qualified - 1 + verdict] = QStringLiteral("1");
    field(record, preschool::classes) = QStringLiteral("2");
    field(record, preschool::children) = children;
    field(record, preschool::staff) = QString::number(staff);
    // A fee is not a figure to total. It is set so that adding it up by mistake would show, since
    // the statistics test expects "0" or nothing outside the name and the six totals.
    field(record, preschool::care_fee) = QStringLiteral("800");
    return record;
}

class WorkbookCommandsTest : public PssummaryWindowTest {
protected:
    // Lists files only and by name, so a test can tell that a command wrote its one workbook and
    // nothing beside it.
    QStringList written() const {
        return QDir(dir_.file(QStringLiteral("数据"))).entryList(QDir::Files);
    }
    std::optional<probe::Workbook> workbook(const QString& name) {
        return probe::describe(dir_.file(QStringLiteral("数据/") + name));
    }
};

TEST_F(WorkbookCommandsTest, TheSummaryWorkbookIsTheFirstDistrictsWithARowPerClass) {
    store_records({numbered(QStringLiteral("乙区"), 1), numbered(QStringLiteral("甲区"), 2)});
    // Starting an import and answering no brings up the import controls without clearing the
    // summary. The end of the test can then check that the export has put them away. Taking the
    // messages here keeps the question out of what is expected next.
    dialogs_.answer(ui::Answer::no);
    menu("数据导入");
    ASSERT_EQ(dialogs_.take_messages().size(), 1u);
    expect_messages([this] { menu("导出汇总Excel表格"); }, {workbook_written});
    // The first record's district names the file and the title, although the rows below cover the
    // classes of both districts.
    ASSERT_THAT(written(), ElementsAre(QStringLiteral("乙区学前班汇总报表.xls")));
    const auto book = workbook(written()[0]);
    ASSERT_TRUE(book);
    EXPECT_THAT(book->problems, IsEmpty());
    const probe::Sheet& sheet = book->sheets.at(0);
    EXPECT_EQ(sheet.text(1, 1), QStringLiteral("乙区学前班年检汇总表"));
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("名称"));
    EXPECT_EQ(sheet.text(3, 20), QStringLiteral("年检时间"));
    // Row 6 numbers the columns and the data starts in row 7, so record r stands in row 6 + r.
    // Column n holds field n: column 5 of row 8 is "2.5". The blank cells checked afterwards, in
    // row 9 and column 21, show that nothing follows the last record or field.
    for (int column = 1; column <= 20; ++column) {
        EXPECT_EQ(sheet.text(6, column), QString::number(column));
        EXPECT_EQ(sheet.text(7, column),
                  column == 1 ? QStringLiteral("乙区") : QStringLiteral("1.%1").arg(column))
            << "record 1 lands in row 7";
        EXPECT_EQ(sheet.text(8, column),
                  column == 1 ? QStringLiteral("甲区") : QStringLiteral("2.%1").arg(column));
    }
    EXPECT_EQ(sheet.text(9, 1), QString());
    EXPECT_EQ(sheet.text(6, 21), QString());
    EXPECT_TRUE(control("标签42").isHidden()) << "the progress label goes with the work";
    for (const char* hidden : {"标签46", "编辑框35", "按钮2"}) {
        EXPECT_FALSE(control(hidden).isVisible()) << hidden;
    }
}

TEST_F(WorkbookCommandsTest, StatisticsTotalTheCityAndEachDistrictAndPrintThem) {
    // Children are cut to whole numbers before they are added: 甲区 gives 25 + 30 = 55, not 56, and
    // the city 25 + 30 + 10 + 7 = 72. The class without a verdict counts in classes, children and
    // staff, but in none of the verdict totals, which is why the city has only three verdicts for
    // four records.
    store_records({counted(QStringLiteral("甲区"), 0, QStringLiteral("25.5"), 3),
                   counted(QStringLiteral("甲区"), 2, QStringLiteral("30.5"), 4),
                   counted(QStringLiteral("乙区"), -1, QStringLiteral("10"), 1),
                   counted(QStringLiteral("己县"), 1, QStringLiteral("7"), 2)});
    expect_messages([this] { menu("导出统计Excel表格"); }, {workbook_written, statistics_done});

    // The city comes first and then the eleven districts, which makes the twelve records. Their
    // order is also the order of the rows in the workbook.
    const QStringList names = QStringList{whole_city()} + statistics_districts();
    const std::vector<Record> statistics = stored_records(statistics_file());
    ASSERT_EQ(statistics.size(), 12u);
    // name: qualified, basically qualified, not qualified, classes, children, staff
    const std::map<QString, std::array<const char*, 6>> totals{
        {QStringLiteral("全市"), {"1", "1", "1", "8", "72", "10"}},
        {QStringLiteral("甲区"), {"1", "0", "1", "4", "55", "7"}},
        {QStringLiteral("乙区"), {"0", "0", "0", "2", "10", "1"}},
        // The form's "己县" counts in the row the statistics call "己原区".
        {QStringLiteral("己原区"), {"0", "1", "0", "2", "7", "2"}},
    };
    for (int i = 0; i < 12; ++i) {
        const Record& record = statistics[i];
        SCOPED_TRACE(names[i].toStdString());
        EXPECT_EQ(field(record, 1), names[i]);
        // A district without classes still gets its record, with "0" in each total and not an
        // empty text.
        const auto found = totals.find(names[i]);
        const std::array<const char*, 6> expected =
            found == totals.end() ? std::array<const char*, 6>{"0", "0", "0", "0", "0", "0"}
                                  : found->second;
        EXPECT_EQ(field(record, preschool::verdict_qualified), QString::fromUtf8(expected[0]));
        EXPECT_EQ(field(record, preschool::verdict_basically_qualified),
                  QString::fromUtf8(expected[1]));
        EXPECT_EQ(field(record, preschool::verdict_not_qualified), QString::fromUtf8(expected[2]));
        EXPECT_EQ(field(record, preschool::classes), QString::fromUtf8(expected[3]));
        EXPECT_EQ(field(record, preschool::children), QString::fromUtf8(expected[4]));
        EXPECT_EQ(field(record, preschool::staff), QString::fromUtf8(expected[5]));
        for (int n = preschool::girls; n <= preschool::certified_carers; ++n) {
            // Staff lies inside this range but has a total of its own, checked above.
            if (n == preschool::staff) continue;
            EXPECT_EQ(field(record, n), QStringLiteral("0")) << n;
        }
        // These fields are not totalled, and they stay empty instead of showing "0". The workbook
        // must leave the same columns blank.
        for (int n : {2, 3, 17, 18, 19, 20}) EXPECT_EQ(field(record, n), QString()) << n;
    }

    ASSERT_THAT(written(), ElementsAre(QStringLiteral("青岚市学前班统计报表.xls")));
    const auto book = workbook(written()[0]);
    ASSERT_TRUE(book);
    const probe::Sheet& sheet = book->sheets.at(0);
    EXPECT_EQ(sheet.text(1, 1), QStringLiteral("青岚市学前班年检统计表"));
    for (int column = 1; column <= 20; ++column) {
        EXPECT_EQ(sheet.text(6, column), QString::number(column));
    }
    // Record i goes to row 7 + i: the city to row 7 and the last district to row 18, so row 19 has
    // to be empty.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(sheet.text(7 + i, 1), names[i]);
        EXPECT_EQ(sheet.text(7 + i, 8), field(statistics[i], preschool::children));
        for (int column : {2, 3, 17, 18, 19, 20}) {
            EXPECT_EQ(sheet.text(7 + i, column), QString()) << 7 + i << ":" << column;
        }
    }
    EXPECT_EQ(sheet.text(19, 1), QString());
    EXPECT_TRUE(control("标签42").isHidden());
    // The summary workbook afterwards prints the summary again, not the statistics.
    expect_messages([this] { menu("导出汇总Excel表格"); }, {workbook_written});
    // Column 2 tells the two apart: the summary has the class name there, while the statistics
    // leave it empty.
    EXPECT_EQ(workbook(QStringLiteral("甲区学前班汇总报表.xls"))->sheets.at(0).text(7, 2),
              QStringLiteral("甲区的班"));
}

TEST_F(WorkbookCommandsTest, AnEmptySummaryStillGivesTwelveStatisticsRecordsOfNoughts) {
    // Nothing was stored before, so the totals come from no records at all. The command must still
    // write its workbook and all twelve records.
    expect_messages([this] { menu("导出统计Excel表格"); }, {workbook_written, statistics_done});
    const std::vector<Record> statistics = stored_records(statistics_file());
    ASSERT_EQ(statistics.size(), 12u);
    for (const Record& record : statistics) {
        for (int n = preschool::verdict_qualified; n <= preschool::certified_carers; ++n) {
            EXPECT_EQ(field(record, n), QStringLiteral("0")) << field(record, 1).toStdString();
        }
    }
}

TEST_F(WorkbookCommandsTest, FailuresAreToldAndHideTheProgressLabel) {
    // Without the folder 数据 the workbook cannot be created, which forces the failure. It must go
    // before the command runs.
    ASSERT_TRUE(QDir(dir_.file(QStringLiteral("数据"))).removeRecursively());
    store_records({numbered(QStringLiteral("甲区"), 1)});
    dialogs_.answer_ok();
    menu("导出汇总Excel表格");
    const std::vector<Message> seen = dialogs_.take_messages();
    ASSERT_EQ(seen.size(), 1u);
    // Only the beginning is compared, because the reason that follows it is not fixed by this
    // test.
    EXPECT_TRUE(seen[0].text.startsWith(QStringLiteral("Excel文件导出失败：")))
        << seen[0].text.toStdString();
    // The label has to go on the failing way out too, or it would stay on the window after the
    // work has ended.
    EXPECT_TRUE(control("标签42").isHidden());
}

}  // namespace
}  // namespace inspection::pssummary
