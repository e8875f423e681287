// 查看2015年数据 to 查看2022年数据 and the later archived years: archived records brought back
// into the form.
#include <gmock/gmock.h>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>

#include "common/record/kindergarten_fields.h"
#include "kgfill_window_fixture.h"

namespace inspection::kgfill {
namespace {

const Message not_found = ok_message(QStringLiteral("对不起，没有找到你需要的数据！"));

// Each test puts archives into 历年数据, by the export command or by archive(), then picks a year in
// the menu and reads the form. The clock matters too: it gives the year of an export and the last
// year that 历史数据 offers.
class YearArchiveCommandsTest : public KgfillWindowTest {
protected:
    // Files an archive in 历年数据 holding one record with the given name and nature flag.
    void archive(const QString& file_name, const QString& name, int nature_item = 1) {
        // The year is found by the file name, so the caller passes the full name, such as
        // 2019年a园上报数据库.edb. A failing ASSERT in here leaves this helper but not the calling test,
        // which goes on although it is marked as failed.
        const QString path = dir_.file(QStringLiteral("历年数据/") + file_name);
        ASSERT_TRUE(create_record_file(path, dir_.password(), kindergarten_field_count));
        Record record = saveable_record(name);
        // The nature flags lie side by side from index 8, and nature_item counts from 1. Item 3
        // sets record[10], which 组合框4 shows as its index 2.
        record[8 + nature_item - 1] = QStringLiteral("1");
        ASSERT_TRUE(test_support::write_records(path, dir_.password(), {record}));
    }
    // Queues one OK per expected message and compares the whole list. With the default argument
    // the year has to open without a message.
    void view_year(int year, const std::vector<Message>& messages = {}) {
        dialogs_.answer_ok(int(messages.size()));
        driver_.trigger_menu_item(QStringLiteral("查看%1年数据").arg(year));
        EXPECT_EQ(dialogs_.take_messages(), messages);
    }
    QString name_box() { return control<QLineEdit>(QStringLiteral("编辑框1")).text(); }
    // The items 历史数据 shows when the user opens it.
    QStringList shown_year_items() { return driver_.open_menu(QStringLiteral("历史数据")); }
    // Builds the expected menu texts in the order given, since the menu is compared as a list.
    static QStringList year_items(std::initializer_list<int> years) {
        QStringList items;
        for (const int year : years) items << QStringLiteral("查看%1年数据").arg(year);
        return items;
    }
};

TEST_F(YearArchiveCommandsTest, AnExportedYearIsFoundAgainAndSavedAsTheCurrentRecord) {
    store_records({saveable_record(QStringLiteral("青岚幼儿园"))});
    dialogs_.answer_ok();
    driver_.trigger_menu_item(QStringLiteral("导出上报数据"));
    // Takes the export's own message out of the way, so that view_year compares just what viewing
    // the year says.
    dialogs_.take_messages();
    store_records({});  // the local record file is emptied after the export

    // With the clock left as the fixture sets it, the export was filed under 2021. The local file
    // is empty by now, so the name in the form can come from the archive alone.
    view_year(2021);
    EXPECT_EQ(name_box(), QStringLiteral("青岚幼儿园"));
    EXPECT_TRUE(control(QStringLiteral("按钮1")).isVisible());
    EXPECT_TRUE(control(QStringLiteral("分组框1")).isVisible());

    // 保存 writes the shown record into the local record file, never into the archive.
    const QString archive_path =
        dir_.file(QStringLiteral("历年数据/2021年青岚幼儿园上报数据库.edb"));
    // Read and closed before the save, so that the test itself does not hold the archive open
    // meanwhile. Opening the same QFile again later starts at the beginning.
    QFile archive_file(archive_path);
    ASSERT_TRUE(archive_file.open(QIODevice::ReadOnly));
    const QByteArray archive_before = archive_file.readAll();
    archive_file.close();
    driver_.type_into(QStringLiteral("编辑框1"), QStringLiteral("青岚幼儿园二〇二二"));
    dialogs_.answer_ok();
    driver_.click(QStringLiteral("按钮1"));
    EXPECT_EQ(dialogs_.take_messages(),
              std::vector<Message>{ok_message(QStringLiteral("数据保存成功！"))});
    // The local file was emptied above, so its one record is the one that was brought back and
    // saved.
    EXPECT_EQ(stored_records().size(), 1u);
    EXPECT_EQ(field(stored_records()[0], kindergarten::name), QStringLiteral("青岚幼儿园二〇二二"));
    ASSERT_TRUE(archive_file.open(QIODevice::ReadOnly));
    EXPECT_EQ(archive_file.readAll(), archive_before);
}

TEST_F(YearArchiveCommandsTest, TheFirstArchiveOfTheYearInNameOrderIsShown) {
    // Filed in the reverse of name order, so that taking the archive created first would show b园
    // and fail.
    archive(QStringLiteral("2019年b园上报数据库.edb"), QStringLiteral("b园"));
    archive(QStringLiteral("2019年a园上报数据库.edb"), QStringLiteral("a园"));
    archive(QStringLiteral("2020年c园上报数据库.edb"), QStringLiteral("c园"));
    view_year(2019);
    EXPECT_EQ(name_box(), QStringLiteral("a园"));
    view_year(2020);
    EXPECT_EQ(name_box(), QStringLiteral("c园"));
    // 修改数据 reloads the same archive.
    driver_.type_into(QStringLiteral("编辑框1"), QStringLiteral("改过"));
    // Reloading throws away what was typed. It also has to remember the archive of 2020, the year
    // viewed last, and not return to 2019 or to the local record file.
    driver_.trigger_menu_item(QStringLiteral("修改数据"));
    EXPECT_EQ(name_box(), QStringLiteral("c园"));
}

TEST_F(YearArchiveCommandsTest, AYearWithoutArchiveLeavesPanelsAndFormAsTheyWere) {
    // Nature item 3 gives the form a choice other than the first. Index 2 in 组合框4 further down
    // then proves that the drop-down was left alone along with the name.
    archive(QStringLiteral("2019年a园上报数据库.edb"), QStringLiteral("a园"), 3);
    archive(QStringLiteral("2020年c园上报数据库.edb"), QStringLiteral("c园"));
    // The name begins like an archive of 2021 but ends in .bak, so it must not count as one.
    QFile stray(dir_.file(QStringLiteral("历年数据/2021年a园上报数据库.edb.bak")));
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.close();
    view_year(2019);
    // The name and nature checked next are still those of 2019, so a year that is not found does
    // not clear the form.
    view_year(2021, {not_found});
    EXPECT_EQ(name_box(), QStringLiteral("a园"));
    EXPECT_EQ(control<QComboBox>(QStringLiteral("组合框4")).currentIndex(), 2);
    EXPECT_TRUE(control(QStringLiteral("分组框1")).isVisible());

    // From the start, the welcome panel stays.
    view_year(2015, {not_found});
    EXPECT_TRUE(control(QStringLiteral("分组框1")).isVisible());
}

TEST_F(YearArchiveCommandsTest, AnUnreadableArchiveEmptiesTheFormWithAMessage) {
    archive(QStringLiteral("2018年a园上报数据库.edb"), QStringLiteral("a园"));
    // Fills the form first; otherwise the empty name box at the end would prove nothing.
    view_year(2018);
    // This name lacks 上报数据库, yet the file is still taken as the archive of 2017: the message
    // expected below is about reading, not about finding nothing.
    QFile damaged(dir_.file(QStringLiteral("历年数据/2017年坏.edb")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray(3000, 'z'));
    damaged.close();
    dialogs_.answer_ok();
    driver_.trigger_menu_item(QStringLiteral("查看2017年数据"));
    const auto messages = dialogs_.take_messages();
    ASSERT_EQ(messages.size(), 1u);
    // Just the start of the message is compared, so the rest of its text may vary.
    EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("无法读取数据文件")));
    EXPECT_TRUE(name_box().isEmpty());
}

TEST_F(YearArchiveCommandsTest, LaterArchivedYearsUpToTheClocksYearFollowTheFixedItems) {
    // The fixed years are offered even while 历年数据 holds no archive at all.
    const QStringList fixed = year_items({2015, 2016, 2017, 2018, 2019, 2020, 2021, 2022});
    clock_.set_today(QDate(2026, 3, 1));
    EXPECT_EQ(shown_year_items(), fixed);

    // 2020 keeps its one fixed item; 2027 lies after the clock's year.
    for (const int year : {2020, 2025, 2027, 2023}) {
        archive(QStringLiteral("%1年a园上报数据库.edb").arg(year), QStringLiteral("a园"));
    }
    EXPECT_EQ(shown_year_items(), fixed + year_items({2023, 2025}));

    archive(QStringLiteral("2024年a园上报数据库.edb"), QStringLiteral("a园"));
    // The items follow the folder each time the menu is opened: 2023 goes with its file and 2024
    // comes with its own.
    ASSERT_TRUE(QFile::remove(dir_.file(QStringLiteral("历年数据/2023年a园上报数据库.edb"))));
    EXPECT_EQ(shown_year_items(), fixed + year_items({2024, 2025}));

    // The clock's own year is included, so the archive of 2027 appears as soon as that year
    // begins. 2026 stays out for want of an archive.
    clock_.set_today(QDate(2027, 1, 2));
    EXPECT_EQ(shown_year_items(), fixed + year_items({2024, 2025, 2027}));
}

TEST_F(YearArchiveCommandsTest, AnExportOfALaterYearIsBroughtBackAsAFixedYearsArchive) {
    // Set before the export, which takes its year from the clock. 2025 lies beyond the fixed
    // items, so its menu item exists because of the archive.
    clock_.set_today(QDate(2025, 6, 15));
    store_records({saveable_record(QStringLiteral("青岚幼儿园"))});
    dialogs_.answer_ok();
    driver_.trigger_menu_item(QStringLiteral("导出上报数据"));
    dialogs_.take_messages();
    // Empties the local file, so that both the view and the reload below have to read the archive.
    store_records({});

    view_year(2025);
    EXPECT_EQ(name_box(), QStringLiteral("青岚幼儿园"));
    EXPECT_TRUE(control(QStringLiteral("按钮1")).isVisible());
    // 修改数据 reloads the same archive.
    driver_.type_into(QStringLiteral("编辑框1"), QStringLiteral("改过"));
    driver_.trigger_menu_item(QStringLiteral("修改数据"));
    EXPECT_EQ(name_box(), QStringLiteral("青岚幼儿园"));
}

}  // namespace
}  // namespace inspection::kgfill
