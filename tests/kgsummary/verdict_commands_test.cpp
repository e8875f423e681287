// 年检操作 and 确认: the verdict and its date in the record shown.
#include <gmock/gmock.h>
#include <QComboBox>

#include "kgsummary_window_fixture.h"

namespace inspection::kgsummary {
namespace {

using ::testing::ElementsAre;

// The officer has a choice here, so the message has a cancel button and a test that steps on must
// say which answer is given.
const Message reminder{QStringLiteral("该园还没有年检或年检结果没有保存，你确认暂时不年检？"),
                       QString(), ui::Buttons::ok_cancel};

// None of the three has a verdict yet, which is why stepping off one of them raises the reminder.
std::vector<Record> three_kindergartens() {
    return {kindergarten(QStringLiteral("甲园"), QStringLiteral("370200001")),
            kindergarten(QStringLiteral("乙园"), QStringLiteral("370200002")),
            kindergarten(QStringLiteral("丙园"), QStringLiteral("370200003"))};
}

// The record with the verdict flags m6 to m8 and the date m50 as given.
Record with_verdict(Record record, const char* m6, const char* m7, const char* m8,
                    const QString& date) {
    // The record came in by value, so the caller's list keeps its unjudged records for comparison.
    // An empty text clears a flag: "", "1", "" leaves m7 alone set.
    field(record, kindergarten::verdict_qualified) = QString::fromUtf8(m6);
    field(record, kindergarten::verdict_basically_qualified) = QString::fromUtf8(m7);
    field(record, kindergarten::verdict_not_qualified) = QString::fromUtf8(m8);
    field(record, kindergarten::verdict_date) = date;
    return record;
}

class VerdictCommandsTest : public KgsummaryWindowTest {
protected:
    QComboBox& verdict_box() { return control<QComboBox>("组合框7"); }
    // Picking an item and storing it are separate steps: the verdict goes into the record with the
    // click on 按钮5, which must answer with exactly this message.
    void confirm(const char* item, const Message& confirmation) {
        driver_.pick_item(QStringLiteral("组合框7"), QString::fromUtf8(item));
        expect_messages([this] { click("按钮5"); }, {confirmation});
    }
};

// The query first moves the window to the third record. Finding 甲园 afterwards therefore shows that
// 年检操作 goes back to the first record instead of staying where it was.
TEST_F(VerdictCommandsTest, StartsOnTheFirstRecordWithTheNatureBoxDisabledForGood) {
    store_records(three_kindergartens());
    menu("查询数据");
    driver_.type_into(QStringLiteral("编辑框36"), QStringLiteral("丙园"));
    click("按钮1");
    EXPECT_TRUE(control("组合框4").isEnabled());
    menu("年检操作");
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("甲园"));
    EXPECT_FALSE(control("组合框4").isEnabled());
    for (const char* enabled : {"组合框7", "日期框1", "按钮3", "按钮4", "按钮5"}) {
        EXPECT_TRUE(control(enabled).isEnabled()) << enabled;
    }
    EXPECT_TRUE(control("按钮5").isVisible());
    // A record without verdict: stepping on asks first.
    dialogs_.answer(ui::Answer::ok);
    click("按钮3");
    EXPECT_THAT(dialogs_.take_messages(), ElementsAre(reminder));
    // A plain display keeps the position reached by the step and leaves the nature box disabled,
    // although the same command left it enabled before 年检操作.
    menu("浏览数据");
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("乙园"));
    EXPECT_FALSE(control("组合框4").isEnabled());
}

struct VerdictCase {
    const char* item;
    const char* m6;
    const char* m7;
    const char* m8;
    const char* confirmation;
};

void PrintTo(const VerdictCase& given, std::ostream* out) { *out << given.item; }

class VerdictTableTest : public VerdictCommandsTest,
                         public ::testing::WithParamInterface<VerdictCase> {};

// The verdict is given to the middle record, so that a write to the wrong place would show up in
// the neighbour before or after it.
TEST_P(VerdictTableTest, StoresTheFlagsAndTodayInTheShownRecordOnly) {
    const VerdictCase& given = GetParam();
    const std::vector<Record> before = three_kindergartens();
    store_records(before);
    menu("年检操作");
    // The first record is left without a verdict, hence the reminder on the way to the second.
    expect_messages([this] { click("按钮3"); }, {reminder});
    confirm(given.item, ok_message(QString::fromUtf8(given.confirmation)));
    EXPECT_THAT(stored_records(), ElementsAre(before[0],
                                              with_verdict(before[1], given.m6, given.m7, given.m8,
                                                           QStringLiteral("2021年6月15日")),
                                              before[2]));
    // Shown again, the record selects the stored verdict.
    expect_messages([this] { click("按钮4"); }, {});
    // The empty selection on 甲园 matters for the last check: the item found on returning to 乙园 must
    // come from the stored flags and cannot be left over from the earlier pick.
    EXPECT_EQ(verdict_box().currentIndex(), -1);
    // 甲园 still has no verdict, so leaving it asks again, while leaving the judged 乙园 just above
    // did not.
    expect_messages([this] { click("按钮3"); }, {reminder});
    EXPECT_EQ(verdict_box().currentText(), QString::fromUtf8(given.item));
}

// In each row exactly one flag is "1" and the other two are empty, matching the item picked.
INSTANTIATE_TEST_SUITE_P(
    Verdicts, VerdictTableTest,
    ::testing::Values(
        VerdictCase{"合格", "1", "", "", "确认该院为合格幼儿园，如果有误，可返回重新确认！"},
        VerdictCase{"基本合格", "", "1", "",
                    "确认该院为基本合格幼儿园，如果有误，可返回重新确认！"},
        VerdictCase{"不合格", "", "", "1", "确认该院为不合格幼儿园，如果有误，可返回重新确认！"}));

// The second verdict must also clear the first one's flag: m6 goes from "1" back to empty while m8
// becomes "1".
TEST_F(VerdictCommandsTest, ConfirmingAgainOverwritesTheVerdictAndItsDate) {
    const std::vector<Record> before = three_kindergartens();
    store_records(before);
    menu("年检操作");
    confirm("合格", ok_message(QStringLiteral("确认该院为合格幼儿园，如果有误，可返回重新确认！")));
    // The day is changed while the window is open, so the date has to be read at each
    // confirmation. It is earlier than the first date, so the later confirmation wins and not the
    // later day.
    clock_.set_today(QDate(2015, 3, 8));
    confirm("不合格",
            ok_message(QStringLiteral("确认该院为不合格幼儿园，如果有误，可返回重新确认！")));
    EXPECT_EQ(stored_records()[0],
              with_verdict(before[0], "", "", "1", QStringLiteral("2015年3月8日")));
}

TEST_F(VerdictCommandsTest, ConfirmWithoutAChoiceDoesNothing) {
    store_records(three_kindergartens());
    // Comparing the bytes of the file is stricter than comparing records, and since they are taken
    // before 年检操作, the command itself must not write either.
    const QByteArray before = bytes_of(dir_.local_record_file());
    menu("年检操作");
    ASSERT_EQ(verdict_box().currentIndex(), -1);
    expect_messages([this] { click("按钮5"); }, {});
    EXPECT_EQ(bytes_of(dir_.local_record_file()), before);
}

// The summary is left empty here, so the command has no record to show. The verdict can still be
// picked, and it is the click on 按钮5 that refuses to store it.
TEST_F(VerdictCommandsTest, ConfirmWithNoRecordShownStoresNothing) {
    expect_messages([this] { menu("年检操作"); },
                    {ok_message(QStringLiteral("数据文件中没有记录，没有可显示的数据！"))});
    driver_.pick_item(QStringLiteral("组合框7"), QStringLiteral("合格"));
    expect_messages([this] { click("按钮5"); },
                    {ok_message(QStringLiteral("没有显示任何幼儿园的数据，年检结果没有保存！"))});
    EXPECT_TRUE(stored_records().empty());
}

// An export between the step and the verdict must not move the position: the verdict belongs to
// 乙园, the second record, and not to the first.
TEST_F(VerdictCommandsTest, AVerdictAfterAnExportLandsInTheRecordShown) {
    const std::vector<Record> before = three_kindergartens();
    store_records(before);
    menu("年检操作");
    expect_messages([this] { click("按钮3"); }, {reminder});
    expect_messages([this] { menu("导出上报数据库"); },
                    {ok_message(QStringLiteral("报表导出成功！"))});
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("乙园"));
    confirm("基本合格",
            ok_message(QStringLiteral("确认该院为基本合格幼儿园，如果有误，可返回重新确认！")));
    EXPECT_THAT(stored_records(),
                ElementsAre(before[0],
                            with_verdict(before[1], "", "1", "", QStringLiteral("2021年6月15日")),
                            before[2]));
    // The export was made before the verdict, so it has to hold the three records without one.
    EXPECT_EQ(stored_records(dir_.file(QStringLiteral("数据/2021年甲区幼儿园汇总数据库.edb"))),
              before)
        << "the export holds the summary as it was";
}

}  // namespace
}  // namespace inspection::kgsummary
