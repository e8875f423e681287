// A kindergarten's record from kgfill's form to the bureau's exported summary: typed and saved in
// kgfill, exported there, imported, judged and exported again in kgsummary.
#include <gmock/gmock.h>
#include <QDateEdit>

#include "bureau_windows/bureau_window.h"
#include "bureau_windows/programs.h"
#include "kgfill/main_window.h"
#include "support/fixed_clock.h"
#include "support/program_dir_fixture.h"
#include "support/qt_printers.h"
#include "support/record_files.h"
#include "support/scripted_dialogs.h"
#include "support/widget_driver.h"

namespace inspection {
namespace {

using test_support::field;
using test_support::ok_message;
using ::testing::ElementsAre;
using ::testing::SizeIs;

// What the kindergarten types: box, text and the field it lands in.
struct Typed {
    const char* box;
    const char* text;
    // The number counts from 1 while a record is indexed from 0, so the kindergarten's name, field
    // 2, is read back below as record[1].
    int field;
};
const Typed typed[] = {
    {"编辑框1", "青岚市实验幼儿园", 2},
    {"编辑框2", "370200123", 3},
    {"编辑框3", "教民2010001", 5},
    {"编辑框36", "3200", 21},
    {"编辑框4", "100", 24},
    {"编辑框5", "40", 25},
    {"编辑框6", "30", 26},
    {"编辑框7", "30", 27},
    {"编辑框29", "青岚路8号", 47},
    {"编辑框30", "王丽华", 48},
    {"编辑框34", "0532-1234567", 49},
};

// One record is followed through two programs. It is read from the submission as kgfill saved it,
// then compared with what the bureau exports, where just the verdict flags and the verdict date
// are set anew.
TEST(RoundTripTest, AKindergartensRecordReachesTheExportedSummaryWithItsVerdict) {
    // Both programs get their day from this clock, which puts 2021 into the file names and
    // 2021年6月15日 into the verdict date.
    test_support::FixedClock clock(QDate(2021, 6, 15));
    // Declared outside the block below, so that the submission still exists when the bureau
    // imports it after kgfill's window is gone.
    test_support::TemporaryProgramDir kindergarten_dir;
    test_support::ScriptedDialogs kindergarten_dialogs;
    QString submission;
    test_support::Record saved;
    {
        kgfill::MainWindow window(kindergarten_dir.path(), kindergarten_dialogs, clock);
        test_support::show_and_activate(window);
        test_support::WidgetDriver driver(window);
        driver.trigger_menu_item(QStringLiteral("数据填报"));
        test_support::control<QDateEdit>(window, QStringLiteral("日期框1"))
            .setDate(QDate(2010, 9, 1));
        driver.pick_item(QStringLiteral("组合框1"), QStringLiteral("甲区"));
        // Tab takes the focus out of each box before the next one is filled, as it goes when a
        // person types the form.
        for (const Typed& entry : typed) {
            driver.type_into(QString::fromUtf8(entry.box), QString::fromUtf8(entry.text));
            driver.press_tab();
        }
        // Both answers are queued beforehand, because saving and exporting each raise a message.
        kindergarten_dialogs.answer_ok(2);
        driver.click(QStringLiteral("按钮1"));
        driver.trigger_menu_item(QStringLiteral("导出上报数据"));
        EXPECT_THAT(kindergarten_dialogs.take_messages(),
                    ElementsAre(ok_message(QStringLiteral("数据保存成功！")),
                                ok_message(QStringLiteral("上报报表导出成功！"))));
        // The name joins the clock's year and the text typed into 编辑框1, so a change to either has
        // to be repeated here.
        submission =
            kindergarten_dir.file(QStringLiteral("数据/2021年青岚市实验幼儿园上报数据库.edb"));
        const auto records = test_support::read_records(submission, kindergarten_dir.password());
        // The test stops here if the file cannot be read, since the next lines dereference the
        // result.
        ASSERT_TRUE(records);
        ASSERT_THAT(*records, SizeIs(1));
        // Copied out, because the records read end with this block.
        saved = records->front();
    }

    bureau_windows::BureauWindow bureau(bureau_windows::kgsummary_program, clock.today());
    bureau.start_import(ui::Answer::no);
    bureau.import_expecting(submission,
                            {ok_message(QStringLiteral("该园数据导入成功，请继续导入！"))});
    bureau.menu("年检操作");
    bureau.save_verdict(QStringLiteral("合格"), {bureau.verdict_saved(QStringLiteral("合格"))});
    bureau.expect_messages([&] { bureau.menu("导出上报数据库"); }, {bureau_windows::exported});

    // The bureau's file is named after the district picked in 组合框1, not after the kindergarten.
    const std::vector<test_support::Record> exported = bureau.stored_records(
        bureau.dir_.file(QStringLiteral("数据/2021年甲区幼儿园汇总数据库.edb")));
    ASSERT_THAT(exported, SizeIs(1));
    const test_support::Record& record = exported.front();
    EXPECT_EQ(field(record, kindergarten::district), QStringLiteral("甲区"));
    EXPECT_EQ(field(record, kindergarten::founding_date), QStringLiteral("2010年9月1日"));
    for (const Typed& entry : typed) {
        EXPECT_EQ(record[entry.field - 1], QString::fromUtf8(entry.text)) << entry.box;
    }
    // Starting from the saved record makes the comparison cover the fields missing from the table
    // above too. QString treats null and empty as equal, so a cleared flag matches either.
    test_support::Record expected = saved;
    field(expected, kindergarten::verdict_qualified) = QStringLiteral("1");
    field(expected, kindergarten::verdict_basically_qualified) = QString();
    field(expected, kindergarten::verdict_not_qualified) = QString();
    field(expected, kindergarten::verdict_date) = QStringLiteral("2021年6月15日");
    EXPECT_EQ(record, expected) << "every other field as the kindergarten saved it";
}

}  // namespace
}  // namespace inspection
