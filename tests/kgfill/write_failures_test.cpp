// kgfill's writes failing for real: 保存 while another program holds the local record file, and
// 导出上报数据, 选择确定 and 生成Excel报表 on a full disk. The user is told, and every file is
// byte for byte as before.
#include <gmock/gmock.h>
#include <QDir>

#include "kgfill_window_fixture.h"
#include "support/held_lock.h"
#include "support/messages_on_full_disk.h"

namespace inspection::kgfill {
namespace {

using test_support::file_bytes;
using test_support::HeldLock;
using test_support::Hold;

// A limit below the size of any record file and workbook these tests write.
constexpr qint64 full = 1024;

// Adds what the tests need to show that a failed write left nothing behind: a folder listing to
// compare and a way to run one menu command under the size limit. The tests follow one pattern:
// store a record, note the bytes of the file at stake, make the write fail, then compare message,
// bytes and listing.
class WriteFailuresTest : public KgfillWindowTest {
protected:
    // The program directory's entries, and those of its two folders, hidden ones included.
    QStringList entries(const QString& folder = {}) const {
        return test_support::directory_entries(dir_.file(folder));
    }
    // The listing is compared as a whole and in this order, so a journal or temporary file left in
    // the program directory fails the test just as a missing folder does.
    const QStringList program_files{"历年数据", "基础库.edb", "数据"};
    // The limit covers the menu command alone; records stored before the call are written
    // normally. The 1 is the number of messages to be answered. An empty optional never equals a
    // vector of messages, so a run that gives no result fails the comparison.
    std::optional<std::vector<Message>> on_full_disk(const char* item) {
        return test_support::messages_on_full_disk(dialogs_, full, 1, [this, item] {
            driver_.trigger_menu_item(QString::fromUtf8(item));
        });
    }

    test_support::ShortBusyTimeout short_wait_;
};

TEST_F(WriteFailuresTest, ASaveWhileAnotherProgramHoldsTheFileIsToldAndWritesNothing) {
    const Message not_written = ok_message(QStringLiteral(
        "数据保存失败！数据文件正被其他程序使用，无法写入，其中原有的数据没有改变。"));
    const Message in_use =
        ok_message(QStringLiteral("数据保存失败！数据文件正被其他程序使用，请稍后再试。"));
    store_records({saveable_record(QStringLiteral("旧园"))});
    driver_.trigger_menu_item(QStringLiteral("数据填报"));
    driver_.type_into(QStringLiteral("编辑框1"), QStringLiteral("新园"));
    const QByteArray before = file_bytes(dir_.local_record_file());
    // The expected message depends on the hold. Under a reading or writing hold the user is told
    // that the write failed and the data is unchanged; under an exclusive hold the message asks to
    // try again later and says nothing about the data.
    const std::pair<Hold, Message> holds[] = {
        {Hold::reading, not_written}, {Hold::writing, not_written}, {Hold::exclusive, in_use}};
    for (const auto& [hold, told] : holds) {
        SCOPED_TRACE(static_cast<int>(hold));
        // Declared inside the loop, so each hold ends before the next begins and none is left when
        // the save after the loop has to succeed.
        HeldLock other(dir_.local_record_file(), dir_.password(), hold);
        // If the hold were not in place, the save would go through and the checks below would fail
        // for the wrong reason.
        ASSERT_TRUE(other.held());
        dialogs_.answer_ok();
        driver_.click(QStringLiteral("按钮1"));
        EXPECT_THAT(dialogs_.take_messages(), ::testing::ElementsAre(told));
        EXPECT_EQ(file_bytes(dir_.local_record_file()), before);
        EXPECT_EQ(entries(), program_files);
    }
    // The form still holds what was typed: once the other program lets go, 保存 stores it.
    dialogs_.answer_ok();
    // Nothing is typed again before this click, so 新园 can only come from the form as it stood
    // through three failed saves.
    driver_.click(QStringLiteral("按钮1"));
    EXPECT_THAT(dialogs_.take_messages(),
                ::testing::ElementsAre(ok_message(QStringLiteral("数据保存成功！"))));
    EXPECT_EQ(field(stored_records().at(0), kindergarten::name), QStringLiteral("新园"));
}

TEST_F(WriteFailuresTest, ASaveOnAFullDiskIsToldAndWritesNothing) {
    // Skips with the reason where a full disk cannot be imitated, rather than reporting a failure
    // of the program.
    if (const char* why = test_support::why_no_full_disk()) GTEST_SKIP() << why;
    store_records({saveable_record(QStringLiteral("旧园"))});
    driver_.trigger_menu_item(QStringLiteral("数据填报"));
    driver_.type_into(QStringLiteral("编辑框1"), QStringLiteral("新园"));
    const QByteArray before = file_bytes(dir_.local_record_file());
    // The rollback journal cannot be written: the file is never touched.
    EXPECT_EQ(test_support::messages_on_full_disk(
                  dialogs_, full, 1, [this] { driver_.click(QStringLiteral("按钮1")); }),
              std::vector<Message>{ok_message(
                  QStringLiteral("数据保存失败！数据文件无法写入，其中原有的数据没有改变。"))});
    EXPECT_EQ(file_bytes(dir_.local_record_file()), before);
    EXPECT_EQ(entries(), program_files);
}

TEST_F(WriteFailuresTest, AnExportOnAFullDiskKeepsTheEarlierSubmissionWhole) {
    if (const char* why = test_support::why_no_full_disk()) GTEST_SKIP() << why;
    const QString submission = QStringLiteral("2021年青岚幼儿园上报数据库.edb");
    // The two records share the name and differ in the code. The second export therefore aims at
    // the same file, and even a partly replaced submission would differ from the first.
    store_records({saveable_record(QStringLiteral("青岚幼儿园"), QStringLiteral("111111111"))});
    dialogs_.answer_ok();
    driver_.trigger_menu_item(QStringLiteral("导出上报数据"));
    ASSERT_THAT(dialogs_.take_messages(),
                ::testing::ElementsAre(ok_message(QStringLiteral("上报报表导出成功！"))));
    const QByteArray exported = file_bytes(dir_.file(QStringLiteral("数据/") + submission));
    // Two empty reads would compare equal, so the first export must be known to have content
    // before it serves as the yardstick.
    ASSERT_FALSE(exported.isEmpty());

    store_records({saveable_record(QStringLiteral("青岚幼儿园"), QStringLiteral("222222222"))});
    EXPECT_EQ(
        on_full_disk("导出上报数据"),
        std::vector<Message>{ok_message(QStringLiteral("上报数据报表导出失败，请重新填报！"))});
    // The export leaves a file of the same name in both folders. Each is compared with the bytes
    // read from 数据, so the two copies must also equal each other.
    for (const char* folder : {"数据", "历年数据"}) {
        SCOPED_TRACE(folder);
        EXPECT_EQ(entries(QString::fromUtf8(folder)), QStringList{submission});
        EXPECT_EQ(
            file_bytes(dir_.file(QString::fromUtf8(folder) + QStringLiteral("/") + submission)),
            exported);
    }
}

TEST_F(WriteFailuresTest, AnImportOnAFullDiskKeepsTheLocalRecordFile) {
    if (const char* why = test_support::why_no_full_disk()) GTEST_SKIP() << why;
    store_records({saveable_record(QStringLiteral("旧园"))});
    const QByteArray before = file_bytes(dir_.local_record_file());
    // The chosen file lies outside the program directory, so it does not appear in the listing
    // checked at the end.
    const QTemporaryDir elsewhere;
    const QString chosen = elsewhere.filePath(QStringLiteral("来自教育局.edb"));
    ASSERT_TRUE(test_support::make_record_file(chosen, dir_.password(),
                                               {saveable_record(QStringLiteral("新园"))}));
    driver_.trigger_menu_item(QStringLiteral("导入数据"));
    // The source file is made and the import panel opened before the limit applies; what runs
    // under it is the choice of the file and the click that imports it. The file choice is queued
    // separately from the one message answer.
    const auto messages = test_support::messages_on_full_disk(dialogs_, full, 1, [&] {
        dialogs_.answer_open_file(chosen);
        driver_.click(QStringLiteral("按钮2"));
    });
    EXPECT_EQ(messages, std::vector<Message>{ok_message(
                            QStringLiteral("数据导入失败，本地数据没有改变，请重新导入！"))});
    EXPECT_EQ(file_bytes(dir_.local_record_file()), before);
    EXPECT_EQ(entries(), program_files);
}

TEST_F(WriteFailuresTest, AReportOnAFullDiskKeepsTheEarlierWorkbookWhole) {
    if (const char* why = test_support::why_no_full_disk()) GTEST_SKIP() << why;
    store_records({saveable_record(QStringLiteral("青岚幼儿园"), QStringLiteral("111111111"))});
    dialogs_.answer_ok();
    driver_.trigger_menu_item(QStringLiteral("生成Excel报表"));
    ASSERT_THAT(dialogs_.take_messages(),
                ::testing::ElementsAre(ok_message(QStringLiteral("Excel文件成功！"))));
    const QString workbook = dir_.file(QStringLiteral("数据/青岚幼儿园.xls"));
    const QByteArray printed = file_bytes(workbook);

    // Same name, other code: the second report would replace the first workbook, so unchanged
    // bytes show that the replacement never began to take effect.
    store_records({saveable_record(QStringLiteral("青岚幼儿园"), QStringLiteral("222222222"))});
    EXPECT_EQ(on_full_disk("生成Excel报表"),
              std::vector<Message>{ok_message(
                  QStringLiteral("Excel报表生成失败：无法写入程序目录下的“数据”文件夹！"))});
    EXPECT_EQ(file_bytes(workbook), printed);
    // The earlier workbook must also be the sole entry, with no half-written file beside it.
    EXPECT_EQ(entries(QStringLiteral("数据")), QStringList{"青岚幼儿园.xls"});
}

}  // namespace
}  // namespace inspection::kgfill
