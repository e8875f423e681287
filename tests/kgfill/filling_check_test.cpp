// 填报检查: every rule over what the form shows and the changes since last year's archive, in a
// list whose lines lead to their boxes; nothing written.
#include <gmock/gmock.h>
#include <QApplication>
#include <QTableWidget>
#include <QTest>

#include "kgfill/kgfill_window_fixture.h"
#include "kgfill/record_form.h"
#include "support/sound_records.h"

namespace inspection::kgfill {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class FillingCheckTest : public KgfillWindowTest {
protected:
    // The kindergarten's own export of an earlier year, in 历年数据.
    void archive(int year, const Record& record) {
        ASSERT_TRUE(test_support::make_record_file(
            dir_.file(QStringLiteral("历年数据/%1年阳光幼儿园上报数据库.edb").arg(year)),
            dir_.password(), {record}));
    }
    // 数据填报 on the stored record, then 填报检查.
    void check(const Record& stored) {
        store_records({stored});
        driver_.trigger_menu_item(QStringLiteral("数据填报"));
        driver_.trigger_menu_item(QStringLiteral("填报检查"));
    }
    // The lines of the list window, 字段 and 问题 joined; none when no list shows.
    QStringList listed() {
        QWidget* list = window_.findChild<QWidget*>(QStringLiteral("填报检查"));
        if (!list || !list->isVisible()) return {};
        auto* table = list->findChild<QTableWidget*>(QStringLiteral("问题表"));
        QStringList lines;
        for (int row = 0; row < table->rowCount(); ++row) {
            lines << table->item(row, 0)->text() + QLatin1Char('|') + table->item(row, 1)->text();
        }
        return lines;
    }
};

TEST_F(FillingCheckTest, ASoundFormWithoutAJumpFindsNothingAndWritesNothing) {
    const Record sound = test_support::sound_kindergarten();
    archive(2020, sound);
    dialogs_.answer_ok();
    check(sound);
    EXPECT_THAT(dialogs_.take_messages(), ElementsAre(ok_message(QStringLiteral("未发现问题。"))));
    EXPECT_THAT(listed(), IsEmpty());
    EXPECT_THAT(stored_records(), ElementsAre(sound));
}

// The form's class balance is broken and the staff jumped since 2020; a 2021 archive of this
// year is not last year's, and the rule's line comes before the change's.
TEST_F(FillingCheckTest, ABrokenRuleAndAJumpedFigureAreListedTogether) {
    Record last_year = test_support::sound_kindergarten();
    Record this_year = last_year;
    field(this_year, kindergarten::junior_class) =
        QString::number(field(this_year, kindergarten::junior_class).toInt() + 1);
    field(last_year, kindergarten::care_fee) = QStringLiteral("6");
    archive(2020, last_year);
    Record this_years_archive = this_year;
    field(this_years_archive, kindergarten::care_fee) = QStringLiteral("1");
    archive(2021, this_years_archive);
    check(this_year);
    const QString fee = field(this_year, kindergarten::care_fee);
    EXPECT_THAT(listed(),
                ElementsAre(QStringLiteral("幼儿总数|数据输入有误，幼儿总数与各年级数据无法平衡，"
                                           "请仔细检查！"),
                            QStringLiteral("保育费|保育费：去年 6，今年 %1，增加 %2%")
                                .arg(fee)
                                .arg(qRound((fee.toDouble() - 6) / 6 * 100))));
    EXPECT_THAT(stored_records(), ElementsAre(this_year));
}

// What the form shows counts, not what was saved: a figure typed over the saved one.
TEST_F(FillingCheckTest, ChecksWhatTheFormShowsAndALineLeadsToItsBox) {
    const Record sound = test_support::sound_kindergarten();
    archive(2020, sound);
    store_records({sound});
    driver_.trigger_menu_item(QStringLiteral("数据填报"));
    const int staff_box = box_of(kindergarten::staff);
    control<QLineEdit>(QStringLiteral("编辑框%1").arg(staff_box))
        .setText(QString::number(field(sound, kindergarten::staff).toInt() * 10));
    driver_.trigger_menu_item(QStringLiteral("填报检查"));
    const QStringList lines = listed();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("教职工总数|教职工总数：去年 ")))
        << lines.last().toStdString();

    // The user clicks in the list, which has come to the front.
    QWidget* list = window_.findChild<QWidget*>(QStringLiteral("填报检查"));
    ASSERT_TRUE(QTest::qWaitForWindowActive(list));
    auto* table = list->findChild<QTableWidget*>(QStringLiteral("问题表"));
    emit table->cellClicked(table->rowCount() - 1, 1);
    // The main window becomes active again with the focus in the box.
    QWidget* box = &control<QLineEdit>(QStringLiteral("编辑框%1").arg(staff_box));
    EXPECT_TRUE(QTest::qWaitFor([box] { return QApplication::focusWidget() == box; }));
    EXPECT_THAT(stored_records(), ElementsAre(sound));
}

TEST_F(FillingCheckTest, WithoutTheFormShownItSaysWhatToDoFirst) {
    dialogs_.answer_ok();
    driver_.trigger_menu_item(QStringLiteral("填报检查"));
    EXPECT_THAT(dialogs_.take_messages(),
                ElementsAre(ok_message(
                    QStringLiteral("窗口中没有正在填报的数据。请先选择“数据填报”或“修改数据”。"))));
}

}  // namespace
}  // namespace inspection::kgfill
