// kgsummary's writes to the summary file failing for real: a verdict, an import and emptying the
// summary while another program holds the file, and 导出上报数据库 on a full disk. The officer is
// told, and every file is byte for byte as before. A display that another program's commit keeps
// from reading says so.
#include <gmock/gmock.h>
#include <QComboBox>
#include <QDir>

#include "common/bureau/verdict_history.h"
#include "kgsummary_window_fixture.h"
#include "support/held_lock.h"
#include "support/messages_on_full_disk.h"

namespace inspection::kgsummary {
namespace {

using test_support::file_bytes;
using test_support::HeldLock;
using test_support::Hold;
using ::testing::ElementsAre;

const Message qualified =
    ok_message(QStringLiteral("确认该院为合格幼儿园，如果有误，可返回重新确认！"));
const Message added = ok_message(QStringLiteral("该园数据导入成功，请继续导入！"));

std::vector<Record> two_kindergartens() {
    return {kindergarten(QStringLiteral("甲园"), QStringLiteral("370200001")),
            kindergarten(QStringLiteral("乙园"), QStringLiteral("370200002"))};
}

const char* hold_name(Hold hold) {
    return hold == Hold::reading ? "reading" : hold == Hold::writing ? "writing" : "exclusive";
}

class WriteFailuresTest : public KgsummaryWindowTest {
protected:
    // The program directory's entries, hidden ones included: a journal left behind shows.
    QStringList entries() const { return test_support::directory_entries(dir_.path()); }
    const QStringList program_files{"历年数据", "基础库.edb", "数据"};

    test_support::ShortBusyTimeout short_wait_;
};

TEST_F(WriteFailuresTest, AVerdictWhileAnotherProgramHoldsTheSummaryIsToldAndWritesNothing) {
    const std::vector<Record> before = two_kindergartens();
    store_records(before);
    const QByteArray bytes = file_bytes(dir_.local_record_file());
    menu("年检操作");
    driver_.pick_item(QStringLiteral("组合框7"), QStringLiteral("合格"));
    for (const Hold hold : {Hold::reading, Hold::writing}) {
        SCOPED_TRACE(hold_name(hold));
        HeldLock other(dir_.local_record_file(), dir_.password(), hold);
        ASSERT_TRUE(other.held());
        expect_messages([this] { click("按钮5"); },
                        {ok_message(QStringLiteral("年检结果保存失败：数据文件正被其他程序使用，"
                                                   "无法写入，其中原有的数据没有改变。"))});
        EXPECT_EQ(file_bytes(dir_.local_record_file()), bytes);
        // No journal left behind; the verdict history is made, empty, by the first verdict tried.
        EXPECT_EQ(entries(), (QStringList{"历年数据", "基础库.edb", "年检记录.edb", "数据"}));
        EXPECT_TRUE(
            bureau::read_verdict_history(ProgramLayout(dir_.path(), kindergarten_field_count))
                .entries.empty());
    }
    expect_messages([this] { click("按钮5"); }, {qualified});
    EXPECT_EQ(field(stored_records()[0], kindergarten::verdict_qualified), QStringLiteral("1"));
    EXPECT_EQ(stored_records()[1], before[1]);
}

TEST_F(WriteFailuresTest, AnImportStoppedByAHeldSummaryKeepsTheRecordsImportedBefore) {
    const Record earlier = kindergarten(QStringLiteral("早园"), QStringLiteral("370200009"));
    store_records({earlier});
    const std::vector<Record> chosen = two_kindergartens();
    dialogs_.answer(ui::Answer::no);
    menu("数据导入");
    dialogs_.take_messages();

    // Another program starts to read the summary while the officer reads of the first record.
    std::optional<HeldLock> other;
    QByteArray bytes;
    dialogs_.when_shown(added.text, [&] {
        bytes = file_bytes(dir_.local_record_file());
        other.emplace(dir_.local_record_file(), dir_.password(), Hold::reading);
    });
    dialogs_.answer_open_file(outside_file(QStringLiteral("2021年两园上报数据库.edb"), chosen));
    expect_messages(
        [this] { click("按钮2"); },
        {added, ok_message(QStringLiteral("数据导入中断：汇总数据文件正被其他程序使用，无法写入。"
                                          "此前导入的记录已保存，其余记录没有导入。"))});
    ASSERT_TRUE(other && other->held());
    EXPECT_EQ(file_bytes(dir_.local_record_file()), bytes);
    EXPECT_EQ(entries(), program_files);
    other.reset();
    EXPECT_THAT(stored_records(), ElementsAre(earlier, chosen[0]));
}

TEST_F(WriteFailuresTest, EmptyingAHeldSummaryOrOnAFullDiskIsToldAndKeepsItsRecords) {
    const std::vector<Record> before = two_kindergartens();
    store_records(before);
    const QByteArray bytes = file_bytes(dir_.local_record_file());
    const auto empty_expecting = [&](const QString& told) {
        dialogs_.answer(ui::Answer::yes);
        dialogs_.answer_ok();
        menu("数据导入");
        EXPECT_THAT(dialogs_.take_messages(),
                    ElementsAre(bureau_windows::empty_question, ok_message(told)));
    };
    // The summary and its copies in 备份, without a journal or a temporary file.
    const auto expect_unchanged = [&] {
        EXPECT_EQ(file_bytes(dir_.local_record_file()), bytes);
        QStringList files = entries();
        files.removeOne(QStringLiteral("备份"));
        EXPECT_EQ(files, program_files);
        for (const QString& copy : test_support::directory_entries(dir_.file("备份"))) {
            EXPECT_TRUE(copy.startsWith(QStringLiteral("基础库-")) && copy.endsWith(".edb"))
                << copy.toStdString();
        }
    };
    const QString not_written = QStringLiteral(
        "汇总数据文件正被其他程序使用，无法写入，没有清空，其中原有的数据没有改变。");
    const std::pair<Hold, QString> holds[] = {
        {Hold::reading, not_written},
        {Hold::writing, not_written},
        {Hold::exclusive, QStringLiteral("汇总数据文件无法打开，没有清空：数据文件正被其他程序"
                                         "使用，请稍后再试。")}};
    for (const auto& [hold, told] : holds) {
        SCOPED_TRACE(hold_name(hold));
        HeldLock other(dir_.local_record_file(), dir_.password(), hold);
        ASSERT_TRUE(other.held());
        empty_expecting(told);
        expect_unchanged();
    }
    // On a full disk no copy can be made, so nothing is emptied (where a full disk can be made).
    if (!test_support::why_no_full_disk()) {
        EXPECT_EQ(test_support::messages_on_full_disk(dialogs_, 1024, 0,
                                                      [&] {
                                                          dialogs_.answer(ui::Answer::yes);
                                                          dialogs_.answer_ok();
                                                          menu("数据导入");
                                                      }),
                  std::vector<Message>(
                      {bureau_windows::empty_question,
                       ok_message(QStringLiteral("汇总数据文件无法备份到备份文件夹，没有清空，"
                                                 "其中原有的数据没有改变。"))}));
        expect_unchanged();
    }
    EXPECT_EQ(stored_records(), before);
}

TEST_F(WriteFailuresTest, ADisplayWhileAnotherProgramCommitsSaysTheSummaryIsInUse) {
    const std::vector<Record> before = two_kindergartens();
    store_records(before);
    const Message in_use =
        ok_message(QStringLiteral("无法读取数据文件 %1：数据文件正被其他程序使用，请稍后再试。")
                       .arg(QDir::toNativeSeparators(dir_.local_record_file())));
    // The first display opens the file; a later one finds it open since the display before.
    for (const char* display : {"the first", "a later"}) {
        SCOPED_TRACE(display);
        {
            HeldLock other(dir_.local_record_file(), dir_.password(), Hold::exclusive);
            ASSERT_TRUE(other.held());
            expect_messages([this] { menu("浏览数据"); }, {in_use});
            EXPECT_EQ(text_of("编辑框1"), QString());
        }
        expect_messages([this] { menu("浏览数据"); }, {});
        EXPECT_EQ(text_of("编辑框1"), QStringLiteral("甲园"));
    }
}

TEST_F(WriteFailuresTest, AnExportOnAFullDiskOrOfAHeldSummaryKeepsTheEarlierExportsWhole) {
    const QString name = QStringLiteral("2021年甲区幼儿园汇总数据库.edb");
    store_records({kindergarten(QStringLiteral("甲园"), QStringLiteral("370200001"))});
    expect_messages([this] { menu("导出上报数据库"); },
                    {ok_message(QStringLiteral("报表导出成功！"))});
    const QByteArray exported = file_bytes(dir_.file(QStringLiteral("数据/") + name));
    ASSERT_FALSE(exported.isEmpty());

    store_records(two_kindergartens());
    const std::vector<Message> failed{
        ok_message(QStringLiteral("上报数据报表导出失败，请重新填报！"))};
    // Where a full disk can be made.
    if (!test_support::why_no_full_disk()) {
        EXPECT_EQ(test_support::messages_on_full_disk(dialogs_, 1024, 1,
                                                      [this] { menu("导出上报数据库"); }),
                  failed);
    }
    {
        // A summary another program is committing to cannot be read for the copy either.
        HeldLock other(dir_.local_record_file(), dir_.password(), Hold::exclusive);
        ASSERT_TRUE(other.held());
        expect_messages([this] { menu("导出上报数据库"); }, failed);
    }
    for (const QString& folder : {QStringLiteral("数据/"), QStringLiteral("历年数据/")}) {
        SCOPED_TRACE(folder.toStdString());
        EXPECT_EQ(test_support::directory_entries(dir_.file(folder)), QStringList{name});
        EXPECT_EQ(file_bytes(dir_.file(folder + name)), exported);
    }
}

}  // namespace
}  // namespace inspection::kgsummary
