// 生成Excel报表: the stored record printed as 数据/<name>.xls.
#include <gmock/gmock.h>
#include <QDir>
#include <QFile>
#include <functional>

#include "common/record/kindergarten_fields.h"
#include "kgfill_window_fixture.h"
#include "xls/workbook_probe.h"

namespace inspection::kgfill {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs the 生成Excel报表 menu item in the real window and checks both what the user is told and which
// files end up in 数据. Tests set up the local record file, then call generate, which queues the
// dialog answers, triggers the item and hands back the messages. A finished report is read back
// through probe::describe and compared cell by cell with the stored record. A failed one must give
// a message other than done and leave 数据 empty.
const Message done = ok_message(QStringLiteral("Excel文件成功！"));

Record stored_record(const QString& name) {
    Record record(kindergarten_field_count);
    // Each field gets its own column number as its value, so field 3 holds 值3 and a value printed
    // in the wrong column shows up in the comparison.
    for (int n = 1; n <= kindergarten_field_count; ++n)
        record[n - 1] = QStringLiteral("值%1").arg(n);
    field(record, kindergarten::name) = name;
    field(record, kindergarten::founding_date) = QStringLiteral("2015年3月8日");
    field(record, kindergarten::verdict_qualified) = QStringLiteral("1");
    // Empty fields are part of the record on purpose: their cells must read back as empty text,
    // not as some filler.
    field(record, kindergarten::verdict_basically_qualified) = QString();
    field(record, kindergarten::verdict_not_qualified) = QString();
    field(record, kindergarten::care_fee) = QStringLiteral("12.50");
    field(record, kindergarten::verdict_date) = QString();
    return record;
}

class ReportCommandTest : public KgfillWindowTest {
protected:
    // The answers are queued before the item is triggered, because the messages are collected as
    // soon as the trigger returns. Taking them also clears them, so a second call in the same test
    // sees just its own.
    std::vector<Message> generate(int answers) {
        dialogs_.answer_ok(answers);
        driver_.trigger_menu_item(QStringLiteral("生成Excel报表"));
        return dialogs_.take_messages();
    }
    // Hidden files are listed too, so a leftover working file counts as a file written. A missing
    // 数据 folder lists as empty.
    QStringList data_files() const {
        return QDir(dir_.file(QStringLiteral("数据"))).entryList(QDir::Files | QDir::Hidden);
    }
};

TEST_F(ReportCommandTest, PrintsTheStoredRecordUnderItsName) {
    const Record record = stored_record(QStringLiteral("青岚幼儿园"));
    store_records({record});
    // The import panel is opened first, so that 按钮2 is showing when the report is asked for and
    // its disappearance can be checked.
    driver_.trigger_menu_item(QStringLiteral("导入数据"));
    EXPECT_THAT(generate(1), ElementsAre(done));
    EXPECT_FALSE(control(QStringLiteral("按钮2")).isVisible());
    EXPECT_THAT(data_files(), ElementsAre(QStringLiteral("青岚幼儿园.xls")));

    const auto workbook = probe::describe(dir_.file(QStringLiteral("数据/青岚幼儿园.xls")));
    ASSERT_TRUE(workbook.has_value());
    EXPECT_THAT(workbook->problems, IsEmpty());
    // An assertion rather than an expectation, because indexes 0 to 2 are read below.
    ASSERT_EQ(workbook->sheets.size(), 3u);
    EXPECT_EQ(workbook->sheets[1].name, QStringLiteral("表格2"));
    EXPECT_TRUE(workbook->sheets[2].cells.empty());
    const probe::Sheet& sheet = workbook->sheets[0];
    EXPECT_EQ(sheet.name, QStringLiteral("表格1"));
    EXPECT_EQ(sheet.text(1, 1), QStringLiteral("青岚幼儿园年检报表"));
    for (int column = 1; column <= kindergarten_field_count; ++column) {
        // Row 8 numbers the columns and row 9 holds the values: column 3 reads 3 above and 值3
        // below.
        EXPECT_EQ(sheet.text(8, column), QString::number(column));
        EXPECT_EQ(sheet.text(9, column), record[column - 1]) << "column " << column;
    }
}

TEST_F(ReportCommandTest, ALaterReportReplacesTheEarlierOne) {
    Record record = stored_record(QStringLiteral("青岚幼儿园"));
    store_records({record});
    EXPECT_THAT(generate(1), ElementsAre(done));
    // The name stays the same, so both reports go to the same file; the code in column 3 tells
    // which one is there.
    field(record, kindergarten::code) = QStringLiteral("370299999");
    store_records({record});
    EXPECT_THAT(generate(1), ElementsAre(done));
    const auto workbook = probe::describe(dir_.file(QStringLiteral("数据/青岚幼儿园.xls")));
    ASSERT_TRUE(workbook.has_value());
    EXPECT_EQ(workbook->sheets[0].text(9, 3), QStringLiteral("370299999"));
    EXPECT_THAT(data_files(), ElementsAre(QStringLiteral("青岚幼儿园.xls")));
}

TEST_F(ReportCommandTest, FailuresAreToldAndWriteNothing) {
    // The cases share one program directory and run in this order. The first needs a directory
    // where nothing has been stored yet, and the last spoils the record file the others rely on.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"no record", [] {}},
        {"unsafe name", [this] { store_records({stored_record(QStringLiteral("甲/乙"))}); }},
        {"no 数据 folder",
         [this] {
             store_records({stored_record(QStringLiteral("青岚幼儿园"))});
             QDir(dir_.file(QStringLiteral("数据"))).removeRecursively();
         }},
        {"unreadable local file",
         [this] {
             QFile file(dir_.local_record_file());
             file.open(QIODevice::WriteOnly | QIODevice::Truncate);
             file.write(QByteArray(2048, 'q'));
         }},
    };
    for (const auto& [name, prepare] : cases) {
        SCOPED_TRACE(name);
        prepare();
        const auto messages = generate(1);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0], done);
        EXPECT_THAT(data_files(), IsEmpty());
        // The program directory itself is checked as well, so a workbook written beside 数据 instead
        // of into it would fail here.
        EXPECT_THAT(QDir(dir_.path()).entryList(QDir::Files),
                    ElementsAre(QStringLiteral("基础库.edb")));
        // Puts back the folder that the third case removes; in the other cases it already exists
        // and mkdir changes nothing.
        QDir(dir_.path()).mkdir(QStringLiteral("数据"));
    }
}

// The report is named after the kindergarten: a name that Windows holds as a device or refuses
// for its characters is told so on both systems, and no file is written.
TEST_F(ReportCommandTest, ANameWindowsCannotHoldIsToldAndWritesNothing) {
    const Message unsafe_name = ok_message(
        QStringLiteral("Excel报表生成失败：幼儿园名称不能用作文件名，请修改名称并保存后再试！"));
    // The device names come in lower, upper and mixed case, since Windows reserves them in any
    // case. Each of the other names carries a single refused character.
    for (const char* name : {"con", "AUX", "Nul", "prn", "com1", "LPT9", "青<岚", "青>岚", "青:岚",
                             "青\"岚", "青|岚", "青?岚", "青*岚", "青\\岚"}) {
        SCOPED_TRACE(name);
        store_records({stored_record(QString::fromUtf8(name))});
        EXPECT_THAT(generate(1), ElementsAre(unsafe_name));
        EXPECT_THAT(data_files(), IsEmpty());
    }
}

}  // namespace
}  // namespace inspection::kgfill
