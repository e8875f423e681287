// 导出汇总Excle表格 and 导出统计Excle表格 through kgsummary's window: the workbooks in 数据 as xlrd
// reads them, the statistics behind the second, and what the officer is told when they cannot be
// written.
#include <gmock/gmock.h>
#include <QDir>
#include <map>

#include "common/record/value_lists.h"
#include "kgsummary_window_fixture.h"
#include "support/held_lock.h"
#include "support/messages_on_full_disk.h"
#include "xls/workbook_probe.h"

namespace inspection::kgsummary {
namespace {

using test_support::file_bytes;
using test_support::Hold;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const Message workbook_written = ok_message(QStringLiteral("Excel文件导出成功！"));
const Message statistics_done = ok_message(QStringLiteral("统计数据结束！"));

// Record k of a summary: its district, then texts that tell record and field apart.
Record numbered(const QString& district, int k) {
    // Field n is at index n - 1 and holds "k.n", so field 2 of record 1 is "1.2". A value in the
    // wrong row or column can then be recognised by its text.
    Record record(kindergarten_field_count);
    for (int n = 1; n <= kindergarten_field_count; ++n)
        record[n - 1] = QStringLiteral("%1.%2").arg(k).arg(n);
    // Set after the loop, which fills this field as well.
    field(record, kindergarten::district) = district;
    return record;
}

// A kindergarten of a district with a verdict item (-1 for none) and figures.
Record counted(const QString& district, int verdict, const QString& children, int staff) {
    Record record =
        kindergarten(QStringLiteral("%1的园").arg(district), QStringLiteral("370200001"), district);
    // The three verdict fields follow one another, so the verdict is an offset from the first: 0
    // is qualified, 1 basically qualified, 2 not qualified. The 1 is taken off because field
    // numbers start at 1 and indexes at 0.
    if (verdict >= 0) record[kindergarten::verdict_qualified - 1 + verdict] = QStringLiteral("1");
    field(record, kindergarten::nature_private) = QStringLiteral("1");
    field(record, kindergarten::children) = children;
    field(record, kindergarten::staff) = QString::number(staff);
    field(record, kindergarten::care_fee) = QStringLiteral("800");
    return record;
}

class WorkbookCommandsTest : public KgsummaryWindowTest {
protected:
    WorkbookCommandsTest() {
        // The statistics command needs this file to be there already; without it the command
        // reports that the file cannot be opened, as a case further down shows.
        EXPECT_TRUE(create_record_file(statistics_file(), dir_.password(), 50));
    }
    QStringList written() const {
        return test_support::directory_entries(dir_.file(QStringLiteral("数据")));
    }
    std::optional<probe::Workbook> workbook(const QString& name) {
        return probe::describe(dir_.file(QStringLiteral("数据/") + name));
    }

    test_support::ShortBusyTimeout short_wait_;
};

TEST_F(WorkbookCommandsTest, TheSummaryWorkbookIsTheFirstDistrictsWithARowPerKindergarten) {
    // The districts differ on purpose: the first record's district must name the file and the
    // title, while the second record still gets its row.
    store_records({numbered(QStringLiteral("乙区"), 1), numbered(QStringLiteral("甲区"), 2)});
    expect_messages([this] { menu("导出汇总Excle表格"); }, {workbook_written});
    ASSERT_THAT(written(), ElementsAre(QStringLiteral("乙区幼儿园汇总表.xls")));
    const auto book = workbook(written()[0]);
    ASSERT_TRUE(book);
    EXPECT_THAT(book->problems, IsEmpty());
    const probe::Sheet& sheet = book->sheets.at(0);
    EXPECT_EQ(sheet.text(1, 1), QStringLiteral("乙区幼儿园年检汇总表"));
    EXPECT_EQ(sheet.text(2, 1), QStringLiteral("填报单位（盖章）："));
    // Rows and columns count from 1. Row 8 holds the column numbers and the records start in row
    // 9. Column 1 is the district, so the numbered texts begin in column 2, where row 10 has
    // "2.2".
    for (int column = 1; column <= kindergarten_field_count; ++column) {
        EXPECT_EQ(sheet.text(8, column), QString::number(column));
        EXPECT_EQ(sheet.text(9, column),
                  column == 1 ? QStringLiteral("乙区") : QStringLiteral("1.%1").arg(column))
            << "record 1 lands in row 9";
        EXPECT_EQ(sheet.text(10, column),
                  column == 1 ? QStringLiteral("甲区") : QStringLiteral("2.%1").arg(column));
    }
    // Two records fill rows 9 and 10, so the row after them must be blank.
    EXPECT_EQ(sheet.text(11, 1), QString());
}

TEST_F(WorkbookCommandsTest, StatisticsTotalTheCityAndEachDistrictAndPrintThem) {
    // Fractions are dropped before adding: 甲区 has 25 + 30 = 55 children, not 56. 新设区 is not among
    // the statistics districts, so its 7 children, 2 staff and one basically qualified verdict
    // count for the city alone, which comes to 55 + 10 + 7 = 72 children and 7 + 1 + 2 = 10 staff.
    store_records({counted(QStringLiteral("甲区"), 0, QStringLiteral("25.5"), 3),
                   counted(QStringLiteral("甲区"), 2, QStringLiteral("30.5"), 4),
                   counted(QStringLiteral("乙区"), -1, QStringLiteral("10"), 1),
                   counted(QStringLiteral("新设区"), 1, QStringLiteral("7"), 2)});
    // The order matters: the workbook is reported first, then the end of the statistics.
    expect_messages([this] { menu("导出统计Excle表格"); }, {workbook_written, statistics_done});

    // The city's record comes first and the districts follow in the order of their list, which
    // makes 12 records.
    const QStringList names = QStringList{whole_city()} + statistics_districts();
    const std::vector<Record> statistics = stored_records(statistics_file());
    ASSERT_EQ(statistics.size(), 12u);
    // qualified, basically qualified, not qualified, private, children, staff
    const std::map<QString, std::array<const char*, 6>> totals{
        {QStringLiteral("全市"), {"1", "1", "1", "4", "72", "10"}},
        {QStringLiteral("甲区"), {"1", "0", "1", "2", "55", "7"}},
        {QStringLiteral("乙区"), {"0", "0", "0", "1", "10", "1"}},
    };
    const int totalled[] = {kindergarten::verdict_qualified,
                            kindergarten::verdict_basically_qualified,
                            kindergarten::verdict_not_qualified,
                            kindergarten::nature_private,
                            kindergarten::children,
                            kindergarten::staff};
    for (int i = 0; i < 12; ++i) {
        const Record& record = statistics[i];
        SCOPED_TRACE(names[i].toStdString());
        EXPECT_EQ(field(record, 1), names[i]);
        const auto found = totals.find(names[i]);
        for (int k = 0; k < 6; ++k) {
            // A district without kindergartens still has its record, with "0" in these fields
            // rather than a blank.
            EXPECT_EQ(field(record, totalled[k]),
                      QString::fromUtf8(found == totals.end() ? "0" : found->second[k]))
                << totalled[k];
        }
        // Each field in this range must be filled, zeros included, while the fields listed below
        // it, which the statistics do not total, stay blank.
        for (int n = kindergarten::verdict_qualified; n <= kindergarten::security_staff; ++n) {
            EXPECT_FALSE(field(record, n).isEmpty()) << n;
        }
        for (int n : {2, 3, 4, 5, 43, 44, 45, 46, 47, 48, 49, 50}) {
            EXPECT_EQ(field(record, n), QString()) << n;
        }
    }

    ASSERT_THAT(written(), ElementsAre(QStringLiteral("青岚市幼儿园统计表.xls")));
    const auto book = workbook(written()[0]);
    ASSERT_TRUE(book);
    const probe::Sheet& sheet = book->sheets.at(0);
    EXPECT_EQ(sheet.text(1, 1), QStringLiteral("青岚市幼儿园年检统计表"));
    // Record i is printed in row 9 + i: the city in row 9, the last district in row 20, and row 21
    // blank.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(sheet.text(9 + i, 1), names[i]);
        EXPECT_EQ(sheet.text(9 + i, kindergarten::children),
                  field(statistics[i], kindergarten::children));
        for (int column : {2, 3, 4, 5, 43, 44, 45, 46, 47, 48, 49, 50}) {
            EXPECT_EQ(sheet.text(9 + i, column), QString()) << 9 + i << ":" << column;
        }
    }
    EXPECT_EQ(sheet.text(21, 1), QString());
    // The summary workbook afterwards prints the summary again, not the statistics.
    expect_messages([this] { menu("导出汇总Excle表格"); }, {workbook_written});
    // Column 2 tells the two apart: it holds the kindergarten's name in the summary and is blank
    // in the statistics.
    EXPECT_EQ(workbook(QStringLiteral("甲区幼儿园汇总表.xls"))->sheets.at(0).text(9, 2),
              QStringLiteral("甲区的园"));
}

// A way the statistics cannot be stored, and what the officer is told.
struct StatisticsFailure {
    const char* name;
    std::optional<Hold> hold;  // another program's lock on held_file
    // Read only when hold is set; the rows without a lock give it a value just to fill the place.
    const char* held_file;
    bool full_disk;
    bool file_missing;  // no statistics file
    const char* message;
};

TEST_F(WorkbookCommandsTest, StatisticsThatCannotBeStoredAreToldAndKeepTheEarlierOnes) {
    const char* not_opened = "统计数据失败：统计数据文件统计库.edb无法打开，统计数据没有改变。";
    const char* not_written =
        "统计数据失败：统计数据文件统计库.edb无法写入，其中原有的数据没有改变。";
    const char* held =
        "统计数据失败：统计数据文件统计库.edb正被其他程序使用，无法写入，"
        "其中原有的数据没有改变。";
    const char* statistics = "统计库.edb";
    // A reader's or writer's lock lets the command open the file and stops it at writing, while a
    // commit's lock already keeps it from opening the file, hence the different messages. In the
    // row for the summary the statistics file is free, and the command fails on reading its
    // source.
    const StatisticsFailure failures[] = {
        {"no 统计库.edb", std::nullopt, statistics, false, true, not_opened},
        {"held by a reader", Hold::reading, statistics, false, false, held},
        {"held by a writer", Hold::writing, statistics, false, false, held},
        {"held by a commit", Hold::exclusive, statistics, false, false, not_opened},
        {"the summary held by a commit", Hold::exclusive, "基础库.edb", false, false,
         "统计数据失败：汇总数据文件基础库.edb无法读取，统计数据没有改变。"},
        {"a full disk", std::nullopt, statistics, true, false, not_written},
    };
    store_records({counted(QStringLiteral("甲区"), 0, QStringLiteral("25"), 3)});
    // One successful run makes the workbook and the statistics that each failure must leave as
    // they are.
    expect_messages([this] { menu("导出统计Excle表格"); }, {workbook_written, statistics_done});
    const QString printed = QStringLiteral("青岚市幼儿园统计表.xls");
    const QByteArray earlier_workbook = file_bytes(dir_.file(QStringLiteral("数据/") + printed));
    const QByteArray earlier_statistics = file_bytes(statistics_file());
    // The file is moved out of the program directory and not deleted, so the same bytes can be put
    // back for the comparison.
    const QString moved = elsewhere_.filePath(QStringLiteral("统计库.edb"));
    // The summary now differs from the one behind the earlier statistics, in district, verdict and
    // figures. A run that wrote anyway would change the bytes compared below.
    store_records({counted(QStringLiteral("乙区"), 1, QStringLiteral("40"), 5)});

    for (const StatisticsFailure& failure : failures) {
        SCOPED_TRACE(failure.name);
        // A full disk cannot be made everywhere; the other failures can.
        if (failure.full_disk && test_support::why_no_full_disk()) continue;
        const std::vector<Message> told{ok_message(QString::fromUtf8(failure.message))};
        if (failure.file_missing) {
            ASSERT_TRUE(QFile::rename(statistics_file(), moved));
        }
        // Empty for the rows without a lock; where there is one, it is taken just before the
        // command and can be released before the files are compared.
        std::optional<test_support::HeldLock> other;
        if (failure.hold) {
            other.emplace(dir_.file(QString::fromUtf8(failure.held_file)), dir_.password(),
                          *failure.hold);
            // Without the lock the command would succeed, and the messages would differ for a
            // reason that has nothing to do with the program.
            ASSERT_TRUE(other->held());
        }
        if (failure.full_disk) {
            EXPECT_EQ(test_support::messages_on_full_disk(dialogs_, 1024, 1,
                                                          [this] { menu("导出统计Excle表格"); }),
                      told);
        } else {
            expect_messages([this] { menu("导出统计Excle表格"); }, told);
        }
        // The lock is released before the files are read back, and the next row starts without it.
        other.reset();
        if (failure.file_missing) {
            ASSERT_TRUE(QFile::rename(moved, statistics_file()));
        }
        EXPECT_EQ(file_bytes(statistics_file()), earlier_statistics);
        EXPECT_EQ(written(), QStringList{printed});
        EXPECT_EQ(file_bytes(dir_.file(QStringLiteral("数据/") + printed)), earlier_workbook);
        // The listing shows that nothing else stays behind in the program directory, such as a
        // journal or a temporary file.
        EXPECT_EQ(test_support::directory_entries(dir_.path()),
                  QStringList({"历年数据", "基础库.edb", "数据", "统计库.edb"}));
    }
}

TEST_F(WorkbookCommandsTest, ASummaryWorkbookOnAFullDiskKeepsTheEarlierOneWhole) {
    // The test is skipped, with the reason, on a machine where a full disk cannot be made.
    if (const char* why = test_support::why_no_full_disk()) GTEST_SKIP() << why;
    store_records({numbered(QStringLiteral("甲区"), 1)});
    expect_messages([this] { menu("导出汇总Excle表格"); }, {workbook_written});
    const QString printed = QStringLiteral("甲区幼儿园汇总表.xls");
    const QByteArray earlier = file_bytes(dir_.file(QStringLiteral("数据/") + printed));

    // The same district gives the same file name, so this export would replace the earlier
    // workbook. The second record makes its contents different, so a replacement, whole or in
    // part, would show in the bytes.
    store_records({numbered(QStringLiteral("甲区"), 1), numbered(QStringLiteral("甲区"), 2)});
    EXPECT_EQ(test_support::messages_on_full_disk(dialogs_, 1024, 1,
                                                  [this] { menu("导出汇总Excle表格"); }),
              std::vector<Message>{ok_message(
                  QStringLiteral("Excel文件导出失败：无法写入程序目录下的“数据”文件夹！"))});
    // A half-written workbook under another name would appear in this list.
    EXPECT_EQ(written(), QStringList{printed});
    EXPECT_EQ(file_bytes(dir_.file(QStringLiteral("数据/") + printed)), earlier);
}

}  // namespace
}  // namespace inspection::kgsummary
