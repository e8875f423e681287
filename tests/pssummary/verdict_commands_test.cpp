// 年检操作 and 保  存: the verdict and its date in the record shown.
#include <gmock/gmock.h>
#include <QComboBox>

#include "pssummary_window_fixture.h"

namespace inspection::pssummary {
namespace {

using test_support::file_bytes;
using ::testing::ElementsAre;

// Asked on leaving a record without a saved verdict. Messages are compared whole, so the pair of
// buttons is part of what the tests expect.
const Message reminder{QStringLiteral("该园还没有年检或年检结果没有保存，你确认暂时不年检？"),
                       QString(), ui::Buttons::ok_cancel};
const Message no_choice = ok_message(QStringLiteral("请确认该机构是否合格，可返回重新确认！"));
const Message nothing_shown =
    ok_message(QStringLiteral("没有显示任何学前班的数据，年检结果没有保存！"));
const Message qualified =
    ok_message(QStringLiteral("确认该机构为合格学前班，如果有误，可返回重新确认！"));
const Message basically_qualified =
    ok_message(QStringLiteral("确认该机构为基本合格学前班，如果有误，可返回重新确认！"));
const Message not_qualified =
    ok_message(QStringLiteral("确认该机构为不合格学前班，如果有误，可返回重新确认！"));

// The order matters: the tests use the indexes 0, 1 and 2 for 甲班, 乙班 and 丙班, which is also the
// order in which browsing shows them.
std::vector<Record> three_classes() {
    std::vector<Record> records{preschool_class(QStringLiteral("甲班")),
                                preschool_class(QStringLiteral("乙班")),
                                preschool_class(QStringLiteral("丙班"))};
    field(records[1], preschool::children) = QStringLiteral("30");
    return records;
}

// The record with the verdict flags m4 to m6 and the date m20 as given.
Record with_verdict(Record record, const char* m4, const char* m5, const char* m6,
                    const QString& date) {
    // The record came in by value, so changing it here leaves the caller's list as it was stored.
    // A flag that is not chosen is an empty text, not "0".
    field(record, preschool::verdict_qualified) = QString::fromUtf8(m4);
    field(record, preschool::verdict_basically_qualified) = QString::fromUtf8(m5);
    field(record, preschool::verdict_not_qualified) = QString::fromUtf8(m6);
    field(record, preschool::verdict_date) = date;
    return record;
}

class VerdictCommandsTest : public PssummaryWindowTest {
protected:
    QComboBox& verdict_box() { return control<QComboBox>("组合框4"); }
    // Saves for whichever record is shown at that moment, so a test has to bring up its record
    // first. The message is expected as the only one of the click.
    void save(const char* item, const Message& message) {
        driver_.pick_item(QStringLiteral("组合框4"), QString::fromUtf8(item));
        expect_messages([this] { click("按钮6"); }, {message});
    }
};

TEST_F(VerdictCommandsTest, StartsOnTheFirstRecordWithOnlyTheVerdictOffered) {
    store_records(three_classes());
    menu("查询数据");
    // Going to the third record first gives the check for 甲班 below its meaning: without it the
    // window might simply have stayed where it was.
    driver_.type_into(QStringLiteral("编辑框36"), QStringLiteral("丙班"));
    click("按钮3");
    expect_messages([this] { menu("年检操作"); }, {});
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("甲班"));
    EXPECT_TRUE(verdict_box().isEnabled());
    EXPECT_TRUE(control("按钮6").isVisible());
    for (const char* disabled :
         {"组合框1", "组合框2", "组合框3", "日期框1", "编辑框1", "编辑框11", "编辑框17"}) {
        EXPECT_FALSE(control(disabled).isEnabled()) << disabled;
    }
    // And offered it stays, in plain browsing too.
    dialogs_.answer(ui::Answer::ok);
    // The first record has no verdict yet, so moving on asks first; the answer ok set beforehand
    // lets the move to 乙班 happen. 浏览数据 then keeps that record instead of going back to the first.
    click("按钮5");
    EXPECT_THAT(dialogs_.take_messages(), ElementsAre(reminder));
    menu("浏览数据");
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("乙班"));
    EXPECT_TRUE(verdict_box().isEnabled());
    EXPECT_TRUE(control("按钮6").isVisible());
}

struct VerdictCase {
    const char* item;
    const char* m4;
    const char* m5;
    const char* m6;
    // A pointer to one of the messages above, which live as long as the program, so the table can
    // hold it without copying.
    const Message* confirmation;
};

// Lets GoogleTest name a failing case by its item instead of dumping the bytes of the struct.
void PrintTo(const VerdictCase& given, std::ostream* out) { *out << given.item; }

class VerdictTableTest : public VerdictCommandsTest,
                         public ::testing::WithParamInterface<VerdictCase> {};

// The verdict goes to the middle record, so a write to the neighbour on either side would show.
// For 不合格, for example, 乙班 must end with m4 and m5 empty, m6 "1" and m20 2021年6月15日.
TEST_P(VerdictTableTest, StoresTheFlagsAndTodayInTheShownRecordOnly) {
    const VerdictCase& given = GetParam();
    const std::vector<Record> before = three_classes();
    store_records(before);
    menu("年检操作");
    expect_messages([this] { click("按钮5"); }, {reminder});
    save(given.item, *given.confirmation);
    EXPECT_THAT(stored_records(), ElementsAre(before[0],
                                              with_verdict(before[1], given.m4, given.m5, given.m6,
                                                           QStringLiteral("2021年6月15日")),
                                              before[2]));
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("乙班")) << "saving does not move on";
    // Saved, the record is left without the question and shows its verdict when shown again.
    expect_messages([this] { click("按钮5"); }, {});
    // Now 丙班 is shown, which has no verdict, so the choice made for 乙班 must not linger in the box.
    // For the same reason going back asks the reminder again.
    EXPECT_EQ(verdict_box().currentIndex(), -1);
    expect_messages([this] { click("按钮4"); }, {reminder});
    EXPECT_EQ(verdict_box().currentText(), QString::fromUtf8(given.item));
}

INSTANTIATE_TEST_SUITE_P(Verdicts, VerdictTableTest,
                         ::testing::Values(VerdictCase{"合格", "1", "", "", &qualified},
                                           VerdictCase{"基本合格", "", "1", "",
                                                       &basically_qualified},
                                           VerdictCase{"不合格", "", "", "1", &not_qualified}));

TEST_F(VerdictCommandsTest, SavingAgainReplacesTheVerdictAndItsDate) {
    const std::vector<Record> before = three_classes();
    store_records(before);
    menu("年检操作");
    save("合格", qualified);
    // The date is taken at each save, not when the window opens or the record is shown. The second
    // save therefore stores 3 November, empties m4 again and sets m5.
    clock_.set_today(QDate(2021, 11, 3));
    save("基本合格", basically_qualified);
    EXPECT_EQ(stored_records()[0],
              with_verdict(before[0], "", "1", "", QStringLiteral("2021年11月3日")));
}

TEST_F(VerdictCommandsTest, SavingWithoutAChoiceWritesNothing) {
    store_records(three_classes());
    // Comparing bytes is stricter than comparing records: it also rules out a rewrite that changes
    // the file but leaves the same records.
    const QByteArray before = file_bytes(dir_.local_record_file());
    menu("年检操作");
    // A precondition: with an item already in the box, the click would save it instead of asking
    // for a choice.
    ASSERT_EQ(verdict_box().currentIndex(), -1);
    expect_messages([this] { click("按钮6"); }, {no_choice});
    EXPECT_EQ(file_bytes(dir_.local_record_file()), before);
}

TEST_F(VerdictCommandsTest, WithNoRecordShownAChosenVerdictIsNotSaved) {
    const std::vector<Record> before = three_classes();
    store_records(before);
    // Two commands that leave no record shown: a look at a year for which nothing is found, and
    // the start of an import. Each round begins with 年检操作, which brings the first record back.
    const std::pair<const char*, Message> hiding[] = {
        {"查看2019年", ok_message(QStringLiteral("对不起，没有找到你需要的数据！"))},
        {"数据导入", {QStringLiteral("是否清空以前的数据？"), QString(), ui::Buttons::yes_no}},
    };
    for (const auto& [item, message] : hiding) {
        SCOPED_TRACE(item);
        menu("年检操作");
        driver_.pick_item(QStringLiteral("组合框4"), QStringLiteral("合格"));
        // The import's question must be answered no, or the summary would be cleared and the
        // comparison with the stored records below would fail. The other message has only ok.
        dialogs_.answer(message.buttons == ui::Buttons::yes_no ? ui::Answer::no : ui::Answer::ok);
        menu(item);
        EXPECT_THAT(dialogs_.take_messages(), ElementsAre(message));
        // The panel is gone with the record; shown by hand, its button still saves nothing.
        control("分组框6").show();
        // The choice has outlived the command, so the refusal below comes from the missing record
        // and not from an empty box.
        ASSERT_EQ(verdict_box().currentText(), QStringLiteral("合格"));
        expect_messages([this] { click("按钮6"); }, {nothing_shown});
        EXPECT_EQ(stored_records(), before);
    }
}

TEST_F(VerdictCommandsTest, AVerdictAfterAnExportLandsInTheRecordShown) {
    const std::vector<Record> before = three_classes();
    store_records(before);
    menu("年检操作");
    expect_messages([this] { click("按钮5"); }, {reminder});
    // The export goes through the whole summary, yet it must leave the window on 乙班, so that the
    // save after it does not land in another record.
    expect_messages([this] { menu("导出上报数据库"); },
                    {ok_message(QStringLiteral("报表导出成功！"))});
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("乙班"));
    save("不合格", not_qualified);
    EXPECT_THAT(stored_records(),
                ElementsAre(before[0],
                            with_verdict(before[1], "", "", "1", QStringLiteral("2021年6月15日")),
                            before[2]));
    EXPECT_EQ(stored_records(dir_.file(QStringLiteral("数据/2021年甲区学前班汇总数据库.edb"))),
              before)
        << "the export holds the summary as it was";
}

TEST_F(VerdictCommandsTest, AVerdictAfterAQueryWithoutMatchLandsInTheRecordShown) {
    const std::vector<Record> before = three_classes();
    store_records(before);
    menu("查询数据");
    driver_.type_into(QStringLiteral("编辑框36"), QStringLiteral("丙"));
    // "丙" is only part of the name 丙班 and still finds it, which puts the third record on show.
    click("按钮3");
    menu("查询数据");
    driver_.type_into(QStringLiteral("编辑框36"), QStringLiteral("丁"));
    expect_messages([this] { click("按钮3"); },
                    {ok_message(QStringLiteral("未查询到类似学前班！"))});
    // The query for 丁 found nothing and left 丙班 shown, so the verdict belongs there. 年检操作 was not
    // used: the save button is there through 查询数据.
    save("合格", qualified);
    EXPECT_THAT(stored_records(),
                ElementsAre(before[0], before[1],
                            with_verdict(before[2], "1", "", "", QStringLiteral("2021年6月15日"))));
}

}  // namespace
}  // namespace inspection::pssummary
