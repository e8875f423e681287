// A district's preschool-class summary from one pssummary to another: exported by the district,
// imported by the city in the same year, refused a year later.
#include <gmock/gmock.h>
#include <QDir>
#include <QTemporaryDir>

#include "common/record/preschool_fields.h"
#include "pssummary/main_window.h"
#include "support/fixed_clock.h"
#include "support/program_dir_fixture.h"
#include "support/qt_printers.h"
#include "support/record_files.h"
#include "support/scripted_dialogs.h"
#include "support/widget_driver.h"

namespace inspection {
namespace {

using test_support::field;
using test_support::Message;
using test_support::ok_message;
using test_support::Record;
using ::testing::ElementsAre;

const Message empty_question{QStringLiteral("是否清空以前的数据？"), QString(),
                             ui::Buttons::yes_no};

Record preschool_class(const QString& name, const char* verdict_date) {
    Record record(preschool_field_count);
    field(record, preschool::district) = QStringLiteral("甲区");
    field(record, preschool::name) = name;
    field(record, preschool::opening_date) = QStringLiteral("2012年9月1日");
    field(record, preschool::children) = QStringLiteral("35");
    field(record, preschool::verdict_qualified) = QStringLiteral("1");
    field(record, preschool::verdict_date) = QString::fromUtf8(verdict_date);
    return record;
}

// A pssummary of its own directory, answering the import's question with No.
struct Program {
    explicit Program(test_support::FixedClock& clock)
        : window(dir.path(), dialogs, clock), driver(window) {
        test_support::show_and_activate(window);
    }
    ~Program() { EXPECT_EQ(dialogs.unused_answers(), 0u); }
    std::vector<Message> import(const QString& path) {
        dialogs.answer(ui::Answer::no);
        driver.trigger_menu_item(QStringLiteral("数据导入"));
        dialogs.answer_open_file(path);
        dialogs.answer_ok();
        driver.click(QStringLiteral("按钮2"));
        return dialogs.take_messages();
    }
    std::vector<Record> summary() const {
        return test_support::read_records(dir.local_record_file(), dir.password(),
                                          preschool_field_count)
            .value();
    }

    test_support::TemporaryProgramDir dir{preschool_field_count};
    test_support::ScriptedDialogs dialogs;
    pssummary::MainWindow window;
    test_support::WidgetDriver driver;
};

TEST(PssummaryRoundTripTest, AnExportedSummaryIsImportedInItsYearOnly) {
    test_support::FixedClock clock(QDate(2021, 6, 15));
    const std::vector<Record> classes{
        preschool_class(QStringLiteral("阳光学前班"), "2021年6月1日"),
        preschool_class(QStringLiteral("星星学前班"), "2021年6月2日")};
    // A year on, the same file comes from a folder without the new year in its path.
    QTemporaryDir outside;
    const QString moved = outside.filePath(QStringLiteral("甲区上报.edb"));
    ASSERT_FALSE(moved.contains(QStringLiteral("2022")));
    {
        Program district(clock);
        ASSERT_TRUE(test_support::write_records(district.dir.local_record_file(),
                                                district.dir.password(), classes,
                                                preschool_field_count));
        district.dialogs.answer_ok();
        district.driver.trigger_menu_item(QStringLiteral("导出上报数据库"));
        EXPECT_THAT(district.dialogs.take_messages(),
                    ElementsAre(ok_message(QStringLiteral("报表导出成功！"))));
        const QString exported =
            district.dir.file(QStringLiteral("数据/2021年甲区学前班汇总数据库.edb"));
        ASSERT_TRUE(QFile::copy(exported, moved));

        Program city(clock);
        EXPECT_THAT(city.import(exported),
                    ElementsAre(empty_question, ok_message(QStringLiteral("数据导入成功！"))));
        EXPECT_EQ(city.summary(), classes);
    }

    clock.set_today(QDate(2022, 6, 15));
    Program next_year(clock);
    EXPECT_THAT(next_year.import(moved),
                ElementsAre(empty_question,
                            ok_message(QStringLiteral("没有找到需要导入的数据库！或导入的数据库"
                                                      "不是今年的！请检查后再导入！"))));
    EXPECT_TRUE(next_year.summary().empty());
}

}  // namespace
}  // namespace inspection
