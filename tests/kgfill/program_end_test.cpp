// The end of kgfill by 退出系统 or by the title bar's close button: what is saved, what is asked,
// and that neither loses what was typed nor puts an earlier year in place of this year's record
// unasked.
#include <gmock/gmock.h>
#include <QLineEdit>
#include <QTemporaryDir>
#include <functional>

#include "kgfill_window_fixture.h"
#include "support/event_loop.h"
#include "support/held_lock.h"

namespace inspection::kgfill {
namespace {

using test_support::HeldLock;
using test_support::Hold;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const Message reminder = ok_message(QStringLiteral("请保存数据后退出！"));
const Message saved = ok_message(QStringLiteral("数据保存成功！"));
const Message wrong_code = ok_message(QStringLiteral("幼儿园编码填写错误，请仔细检查！"));
const Message in_use =
    ok_message(QStringLiteral("数据保存失败！数据文件正被其他程序使用，请稍后再试。"));
const Message replace_question{
    QStringLiteral("窗口中是2021年的历年数据，没有改动过。\n要用它替换今年的数据吗？选“否”，"
                   "今年的数据保持不变。"),
    QString(), ui::Buttons::yes_no_default_no};
const Message leave_question{
    QStringLiteral("数据没有保存，刚才填写的内容退出后就会丢失。\n仍然退出吗？选“否”回到窗口，"
                   "填写的内容都还在。"),
    QString(), ui::Buttons::yes_no_default_no};

// The exit code of a program that runs on.
constexpr int still_running = 99;

enum class End { exit_system, close_button };

std::string end_name(End end) { return end == End::exit_system ? "ExitSystem" : "CloseButton"; }

// A record with the figures that tell this year from the archived one.
Record record_with(const QString& children, const QString& classes) {
    Record record = saveable_record(QStringLiteral("青岚幼儿园"));
    field(record, kindergarten::children) = children;
    field(record, kindergarten::classes) = classes;
    return record;
}

class ProgramEndTest : public KgfillWindowTest {
protected:
    ProgramEndTest() {
        store_records({this_year_});
        const QString archive =
            dir_.file(QStringLiteral("历年数据/2021年青岚幼儿园上报数据库.edb"));
        EXPECT_TRUE(create_record_file(archive, dir_.password(), kindergarten_field_count));
        EXPECT_TRUE(test_support::write_records(archive, dir_.password(), {archived_}));
    }

    // Ends the program as end says, answering its message boxes in order; the exit code, or
    // still_running when the window stayed.
    int end_by(End end, std::vector<ui::Answer> answers = {}) {
        for (ui::Answer answer : answers) dialogs_.answer(answer);
        return test_support::exit_code_of([this, end] {
            if (end == End::exit_system) {
                driver_.trigger_menu_item(QStringLiteral("退出系统"));
            } else {
                window_.close();
            }
        });
    }
    void load(const QString& item) {
        driver_.trigger_menu_item(item);
        ASSERT_THAT(dialogs_.take_messages(), IsEmpty());
    }
    QLineEdit& box(const char* name) { return control<QLineEdit>(QString::fromUtf8(name)); }

    const Record this_year_ = record_with(QStringLiteral("120"), QStringLiteral("5"));
    const Record archived_ = record_with(QStringLiteral("90"), QStringLiteral("3"));
};

TEST_F(ProgramEndTest, TheCloseButtonEndsWithoutAMessageWhenNothingWasTyped) {
    // Right after the start, after a load, after a save, and with an archive shown.
    const std::vector<std::pair<std::string, std::function<void()>>> situations = {
        {"welcome screen", [] {}},
        {"数据填报", [this] { load(QStringLiteral("数据填报")); }},
        {"查看数据", [this] { load(QStringLiteral("查看数据")); }},
        {"saved",
         [this] {
             load(QStringLiteral("数据填报"));
             enter(QStringLiteral("编辑框1"), QStringLiteral("青岚幼儿园"));
             dialogs_.answer_ok();
             driver_.click(QStringLiteral("按钮1"));
             ASSERT_THAT(dialogs_.take_messages(), ElementsAre(saved));
         }},
        {"查看2021年数据", [this] { load(QStringLiteral("查看2021年数据")); }},
    };
    for (const auto& [situation, reach] : situations) {
        SCOPED_TRACE(situation);
        test_support::show_and_activate(window_);
        reach();
        EXPECT_EQ(end_by(End::close_button), 0);
        EXPECT_THAT(dialogs_.take_messages(), IsEmpty());
        EXPECT_FALSE(window_.isVisible());
        EXPECT_THAT(stored_records(), ElementsAre(this_year_));
    }
}

TEST_F(ProgramEndTest, ExitSystemAsksBeforeAnUnchangedArchiveReplacesThisYearsRecord) {
    const std::pair<ui::Answer, Record> answers[] = {{ui::Answer::no, this_year_},
                                                     {ui::Answer::yes, archived_}};
    for (const auto& [answer, kept] : answers) {
        SCOPED_TRACE(answer == ui::Answer::yes ? "是" : "否");
        store_records({this_year_});
        load(QStringLiteral("查看2021年数据"));
        ASSERT_EQ(box("编辑框4").text(), QStringLiteral("90"));
        std::vector<ui::Answer> answers = {ui::Answer::ok, answer};
        if (answer == ui::Answer::yes) answers.push_back(ui::Answer::ok);
        EXPECT_EQ(end_by(End::exit_system, answers), 0);
        std::vector<Message> told = {reminder, replace_question};
        if (answer == ui::Answer::yes) told.push_back(saved);
        EXPECT_EQ(dialogs_.take_messages(), told);
        EXPECT_THAT(stored_records(), ElementsAre(kept));
    }
}

// An import replaces this year's record while the form still shows what it held before: an end
// of the program puts the form back over the import only when the clerk says so, and the close
// button, with what was typed before the import gone with its record, ends at once.
TEST_F(ProgramEndTest, AnImportIsNotWrittenOverByTheFormItReplaced) {
    const Record imported = record_with(QStringLiteral("77"), QStringLiteral("4"));
    const QTemporaryDir elsewhere;
    const QString chosen = elsewhere.filePath(QStringLiteral("来自教育局.edb"));
    ASSERT_TRUE(create_record_file(chosen, dir_.password(), kindergarten_field_count));
    ASSERT_TRUE(test_support::write_records(chosen, dir_.password(), {imported}));
    const Message question{
        QStringLiteral(
            "本地数据已换成刚导入的数据，窗口中的还是导入前的数据。\n要用窗口中的数据替换"
            "导入的数据吗？选“否”，导入的数据保持不变。"),
        QString(), ui::Buttons::yes_no_default_no};
    const auto import_after_typing = [&] {
        store_records({this_year_});
        test_support::show_and_activate(window_);
        load(QStringLiteral("数据填报"));
        enter(QStringLiteral("编辑框30"), QStringLiteral("王新"));
        driver_.trigger_menu_item(QStringLiteral("导入数据"));
        dialogs_.answer_open_file(chosen);
        dialogs_.answer_ok();
        driver_.click(QStringLiteral("按钮2"));
        ASSERT_THAT(dialogs_.take_messages(),
                    ElementsAre(ok_message(QStringLiteral("数据导入成功！"))));
        ASSERT_THAT(stored_records(), ElementsAre(imported));
    };

    import_after_typing();
    EXPECT_EQ(end_by(End::close_button), 0);
    EXPECT_THAT(dialogs_.take_messages(), IsEmpty());
    EXPECT_THAT(stored_records(), ElementsAre(imported));

    import_after_typing();
    EXPECT_EQ(end_by(End::exit_system, {ui::Answer::ok, ui::Answer::no}), 0);
    EXPECT_THAT(dialogs_.take_messages(), ElementsAre(reminder, question));
    EXPECT_THAT(stored_records(), ElementsAre(imported));

    import_after_typing();
    EXPECT_EQ(end_by(End::exit_system, {ui::Answer::ok, ui::Answer::yes, ui::Answer::ok}), 0);
    EXPECT_THAT(dialogs_.take_messages(), ElementsAre(reminder, question, saved));
    Record typed = this_year_;
    field(typed, kindergarten::legal_representative) = QStringLiteral("王新");
    EXPECT_THAT(stored_records(), ElementsAre(typed));
}

class TypedEndTest : public ProgramEndTest, public ::testing::WithParamInterface<End> {};

TEST_P(TypedEndTest, SavesWhatWasTypedIntoAnArchiveWithoutAsking) {
    load(QStringLiteral("查看2021年数据"));
    enter(QStringLiteral("编辑框4"), QStringLiteral("95"));
    EXPECT_EQ(end_by(GetParam(), {ui::Answer::ok, ui::Answer::ok}), 0);
    EXPECT_THAT(dialogs_.take_messages(), ElementsAre(reminder, saved));
    Record expected = archived_;
    field(expected, kindergarten::children) = QStringLiteral("95");
    EXPECT_THAT(stored_records(), ElementsAre(expected));
}

TEST_P(TypedEndTest, ARefusedSaveAsksBeforeWhatWasTypedIsLost) {
    // A code one character short; this year's record file held by another program.
    const std::pair<const char*, std::function<std::unique_ptr<HeldLock>()>> refusals[] = {
        {"wrong code",
         [this] {
             enter(QStringLiteral("编辑框2"), QStringLiteral("37020012"));
             return std::unique_ptr<HeldLock>();
         }},
        {"file in use", [this] {
             return std::make_unique<HeldLock>(dir_.local_record_file(), dir_.password(),
                                               Hold::exclusive);
         }}};
    for (const auto& [refusal, refuse] : refusals) {
        SCOPED_TRACE(refusal);
        test_support::show_and_activate(window_);
        load(QStringLiteral("数据填报"));
        enter(QStringLiteral("编辑框4"), QStringLiteral("130"));
        std::unique_ptr<HeldLock> other = refuse();
        const Message told = other ? in_use : wrong_code;

        // 否 keeps the window open with the typed form.
        EXPECT_EQ(end_by(GetParam(), {ui::Answer::ok, ui::Answer::ok, ui::Answer::no}),
                  still_running);
        EXPECT_THAT(dialogs_.take_messages(), ElementsAre(reminder, told, leave_question));
        EXPECT_TRUE(window_.isVisible());
        EXPECT_EQ(box("编辑框4").text(), QStringLiteral("130"));
        other.reset();
        EXPECT_THAT(stored_records(), ElementsAre(this_year_));

        // 是 leaves without saving.
        other = refuse();
        EXPECT_EQ(end_by(GetParam(), {ui::Answer::ok, ui::Answer::ok, ui::Answer::yes}), 0);
        EXPECT_THAT(dialogs_.take_messages(), ElementsAre(reminder, told, leave_question));
        other.reset();
        EXPECT_THAT(stored_records(), ElementsAre(this_year_));
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, TypedEndTest, ::testing::Values(End::exit_system, End::close_button),
                         [](const auto& info) { return end_name(info.param); });

TEST_F(ProgramEndTest, ExitSystemWithNothingTypedEndsWhateverTheSaveTells) {
    // 查看数据 shows the record; an empty code field makes the save refuse, and nothing is lost.
    store_records({saveable_record(QStringLiteral("青岚幼儿园"), QString())});
    load(QStringLiteral("查看数据"));
    EXPECT_EQ(end_by(End::exit_system, {ui::Answer::ok, ui::Answer::ok}), 0);
    EXPECT_THAT(dialogs_.take_messages(), ElementsAre(reminder, wrong_code));
}

}  // namespace
}  // namespace inspection::kgfill
