// The bureau's summary and statistics workbooks, read back with xlrd and LibreOffice.
#include <gmock/gmock.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/bureau/bureau_program.h"
#include "common/bureau/summary_workbook.h"
#include "common/record/kindergarten_fields.h"
#include "common/record/value_lists.h"
#include "common/statistics/district_statistics.h"
#include "support/program_dir_fixture.h"
#include "support/qt_printers.h"
#include "support/record_files.h"
#include "xls/workbook_probe.h"

namespace inspection::bureau {
namespace {

using test_support::field;
using test_support::Record;
using Result = WorkbookOutcome::Result;
using ::testing::Contains;
using ::testing::ElementsAre;

const BureauProgram& kindergartens = kindergarten_summary();

// Record k of a summary: district, then texts that tell the record and field apart.
Record summary_record(const QString& district, int k) {
    // Record 5 holds "5.2" in field 2, so a cell that has slipped by a row or column shows where
    // it came from. These texts also read as decimal numbers, which the statistics test totals.
    Record record(kindergarten_field_count);
    for (int n = 1; n <= kindergarten_field_count; ++n)
        record[n - 1] = QStringLiteral("%1.%2").arg(k).arg(n);
    // Set after the loop, which would otherwise overwrite the district with a numbered text.
    field(record, kindergarten::district) = district;
    return record;
}

// Each test gets its own program directory, fills the base record file, exports, and then looks
// into the data directory for the result.
class SummaryWorkbookTest : public ::testing::Test {
protected:
    SummaryWorkbookTest() : layout_(dir_.path(), kindergarten_field_count) {}

    // Only the first record carries the chosen district and the rest are 乙区, so a title with the
    // chosen name can only come from record 1. Calling it again replaces the summary. A failed
    // assertion here leaves this helper only, not the test that called it.
    void fill_summary(int count, const QString& first_district = QStringLiteral("甲区")) {
        std::vector<Record> records;
        for (int k = 1; k <= count; ++k) {
            records.push_back(summary_record(k == 1 ? first_district : QStringLiteral("乙区"), k));
        }
        ASSERT_TRUE(
            test_support::write_records(layout_.base_record_file(), dir_.password(), records));
    }
    WorkbookOutcome export_workbook(WorkbookSource source = WorkbookSource::summary) {
        const WorkbookOutcome outcome =
            export_summary_workbook(engine_, layout_, kindergartens, source);
        // Checked after failed exports as well as good ones: the engine must not keep a file open.
        // It is an EXPECT because a fatal assertion cannot be used in a function that returns a
        // value.
        EXPECT_FALSE(engine_.has_current_file());
        return outcome;
    }
    QStringList written() const {
        // Hidden files are listed too, so a leftover with a leading dot would also be noticed.
        return QDir(layout_.data_dir()).entryList(QDir::Files | QDir::Hidden);
    }

    // The order of these members matters: layout_ is built from the path of dir_, so the directory
    // has to be declared first.
    test_support::TemporaryProgramDir dir_;
    ProgramLayout layout_;
    RecordEngine engine_;
};

TEST_F(SummaryWorkbookTest, ADistrictSummaryIsTitledAndNamedAfterItsFirstRecord) {
    fill_summary(40);
    ASSERT_EQ(export_workbook().result, Result::saved);
    ASSERT_THAT(written(), ElementsAre(QStringLiteral("甲区幼儿园汇总表.xls")));
    const auto book = probe::describe(layout_.in_data_dir(written()[0]));
    ASSERT_TRUE(book);
    EXPECT_THAT(book->problems, ::testing::IsEmpty());
    const probe::Sheet& sheet = book->sheets.at(0);
    EXPECT_EQ(sheet.text(1, 1), QStringLiteral("甲区幼儿园年检汇总表"));
    EXPECT_EQ(sheet.text(2, 1), QStringLiteral("填报单位（盖章）："));
    // The title and the line below it span 57 columns, seven more than the 50 that hold fields.
    EXPECT_THAT(sheet.merged, Contains(xls::CellRange{1, 1, 1, 57}));
    EXPECT_THAT(sheet.merged, Contains(xls::CellRange{2, 1, 2, 57}));
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("名称"));
    EXPECT_EQ(sheet.text(3, 50), QStringLiteral("年检时间"));
    // Row 8 numbers the columns and records start in row 9, so record k is in row 8 + k. Column n
    // shows field n, with the district in column 1.
    for (int column = 1; column <= 50; ++column) {
        EXPECT_EQ(sheet.text(8, column), QString::number(column));
        EXPECT_EQ(sheet.text(13, column),
                  column == 1 ? QStringLiteral("乙区") : QStringLiteral("5.%1").arg(column))
            << "record 5 lands in row 13";
    }
    // Record 40 is the last, in row 48, and the row after it must be empty.
    EXPECT_EQ(sheet.text(48, 2), QStringLiteral("40.2"));
    EXPECT_EQ(sheet.text(49, 1), QString());
    EXPECT_EQ(sheet.column_widths.at(50), 2048) << "AX as in the report";
    for (int column = 51; column <= 57; ++column) EXPECT_EQ(sheet.column_widths.at(column), 1280);
}

TEST_F(SummaryWorkbookTest, MoreThanAHundredRecordsAreTheCitysSummary) {
    struct Case {
        int records;
        QString file;
        QString title;
    };
    // The two sides of the limit: 100 records are still named after the first record's district,
    // 101 after the city. The file names differ, so the second export does not overwrite the
    // first.
    const Case cases[] = {
        {100, QStringLiteral("丁特区幼儿园汇总表.xls"), QStringLiteral("丁特区幼儿园年检汇总表")},
        {101, QStringLiteral("青岚市幼儿园汇总表.xls"), QStringLiteral("青岚市幼儿园年检汇总表")},
    };
    for (const Case& c : cases) {
        fill_summary(c.records, QStringLiteral("丁特区"));
        ASSERT_EQ(export_workbook().result, Result::saved);
        const auto book = probe::describe(layout_.in_data_dir(c.file));
        ASSERT_TRUE(book) << c.file.toStdString();
        EXPECT_EQ(book->sheets.at(0).text(1, 1), c.title);
        EXPECT_EQ(book->sheets.at(0).text(8 + c.records, 2), QStringLiteral("%1.2").arg(c.records));
    }
}

TEST_F(SummaryWorkbookTest, TheStatisticsWorkbookShowsTheCityAndTheDistricts) {
    fill_summary(3);
    // The order is fixed: the summary is filled, the statistics file created with its 50 fields,
    // the totals computed into it, and only then can the statistics be exported.
    ASSERT_TRUE(create_record_file(layout_.statistics_file(), dir_.password(), 50));
    ASSERT_EQ(statistics::compute_district_statistics(engine_, layout_, kindergarten_kind()),
              statistics::StatisticsResult::stored);
    ASSERT_EQ(export_workbook(WorkbookSource::statistics).result, Result::saved);
    const auto book =
        probe::describe(layout_.in_data_dir(QStringLiteral("青岚市幼儿园统计表.xls")));
    ASSERT_TRUE(book);
    const probe::Sheet& sheet = book->sheets.at(0);
    EXPECT_EQ(sheet.text(1, 1), QStringLiteral("青岚市幼儿园年检统计表"));
    const QStringList names = QStringList{whole_city()} + statistics_districts();
    // The city and eleven districts fill rows 9 to 20, which is why row 21 is checked to be empty
    // below.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(sheet.text(9 + i, 1), names[i]);
        // These columns have no totals and stay blank, although the summary's records do have
        // texts in the same fields.
        for (int column : {2, 3, 4, 5, 43, 44, 45, 46, 47, 48, 49, 50}) {
            EXPECT_EQ(sheet.text(9 + i, column), QString()) << 9 + i << ":" << column;
        }
    }
    // 1.6 becomes 1, then 1 + 2.6 = 3.6 becomes 3, then 3 + 3.6 = 6.6 becomes 6. Adding first and
    // truncating once would give 7.8 and so 7.
    EXPECT_EQ(sheet.text(9, 6), QStringLiteral("6")) << "1.6 + 2.6 + 3.6, truncated at each step";
    EXPECT_EQ(sheet.text(21, 1), QString());

    // A second reader opens the same workbook. The CSV rows count from 0, so rows[8] is sheet row
    // 9 with the city and rows[19] is row 20 with the last district.
    const QString csv = probe::convert_with_libreoffice(
        layout_.in_data_dir(QStringLiteral("青岚市幼儿园统计表.xls")), "csv", dir_.path());
    ASSERT_FALSE(csv.isEmpty());
    const std::vector<QStringList> rows = probe::read_csv(csv);
    ASSERT_GE(rows.size(), 20u);
    EXPECT_EQ(rows[0].value(0), QStringLiteral("青岚市幼儿园年检统计表"));
    EXPECT_EQ(rows[8].value(0), QStringLiteral("全市"));
    EXPECT_EQ(rows[19].value(0), QStringLiteral("癸县"));
}

TEST_F(SummaryWorkbookTest, FailuresWriteNothing) {
    EXPECT_EQ(export_workbook().result, Result::no_record);
    // The first district becomes part of the file name, where a slash would separate directories.
    fill_summary(2, QStringLiteral("甲/区"));
    EXPECT_EQ(export_workbook().result, Result::unsafe_name);
    fill_summary(2);
    // Without the data directory the summary can still be read but the workbook has nowhere to go,
    // so the failure is in saving.
    ASSERT_TRUE(QDir(layout_.data_dir()).removeRecursively());
    EXPECT_EQ(export_workbook().result, Result::not_saved);
    // The directory is put back so that the next failure comes from the absent statistics file
    // alone.
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("数据")));
    EXPECT_EQ(export_workbook(WorkbookSource::statistics).result, Result::unreadable)
        << "no statistics file";
    EXPECT_THAT(written(), ::testing::IsEmpty());
}

TEST_F(SummaryWorkbookTest, ARecordThatCannotBeReadIsReportedWithTheReason) {
    // The last record's long address lies in overflow pages near the end of the file, which
    // opening the file does not read: the damage shows only when the rows reach that record.
    std::vector<Record> records(200, summary_record(QStringLiteral("甲区"), 1));
    // At two bytes a character in UTF-16 the address takes about 40000 bytes, enough to fill the
    // stretch damaged below.
    field(records.back(), kindergarten::address) = QString(20000, QChar(u'址'));
    ASSERT_TRUE(test_support::write_records(layout_.base_record_file(), dir_.password(), records));
    QByteArray bytes = test_support::file_bytes(layout_.base_record_file());
    // Keeps the damage, which starts 40000 bytes before the end, more than 20000 bytes away from
    // the start of the file that opening needs.
    ASSERT_GT(bytes.size(), 60000);
    // Inverting changes every byte whatever its value was, which writing a constant would not
    // ensure.
    for (qsizetype i = bytes.size() - 40000; i < bytes.size() - 20000; ++i) bytes[i] = ~bytes[i];
    test_support::write_bytes(layout_.base_record_file(), bytes);

    const WorkbookOutcome outcome = export_workbook();
    EXPECT_EQ(outcome.result, Result::unreadable);
    // The text shown to the user joins the general failure message with the reason the record
    // engine gave.
    EXPECT_EQ(workbook_failure_text(outcome),
              QStringLiteral("Excel文件导出失败：") + describe(OpenError::unreadable));
    EXPECT_THAT(written(), ::testing::IsEmpty());
}

TEST_F(SummaryWorkbookTest, MoreRecordsThanASheetHoldsAreRefusedBeforeAnythingIsWritten) {
    // Eight rows go to the title and headings, and the rest can hold records. One record more is
    // the smallest summary that must be refused.
    const int capacity = xls::max_rows - 8;
    std::vector<Record> records(capacity + 1, summary_record(QStringLiteral("甲区"), 1));
    ASSERT_TRUE(test_support::write_records(layout_.base_record_file(), dir_.password(), records));
    const WorkbookOutcome outcome = export_workbook();
    EXPECT_EQ(outcome.result, Result::too_many_records);
    // The outcome carries both the number of records found and the number that would fit.
    EXPECT_EQ(outcome.records, capacity + 1);
    EXPECT_EQ(outcome.capacity, capacity);
    EXPECT_THAT(written(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace inspection::bureau
