// Saving, viewing and modifying the record, and 退出系统: what reaches the local record file and
// what the form shows again.
#include <gmock/gmock.h>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <functional>

#include "common/files/atomic_copy.h"
#include "common/record/preschool_fields.h"
#include "kgfill_window_fixture.h"
#include "support/event_loop.h"

namespace inspection::kgfill {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Texts of the three outcomes that the save button and 退出系统 share in these tests. They are
// compared whole, so a change of wording in the program must be made here too.
const Message saved = ok_message(QStringLiteral("数据保存成功！"));
const Message wrong_code = ok_message(QStringLiteral("幼儿园编码填写错误，请仔细检查！"));
// Told when the code passes its check but the district or the legal representative is empty.
const Message nothing_filled = ok_message(QStringLiteral("你没有填报数据，不能保存！"));

// Each edit box with a field and that field's number.
const std::pair<const char*, int> box_fields[] = {
    {"编辑框1", 2},   {"编辑框2", 3},   {"编辑框3", 5},   {"编辑框36", 21}, {"编辑框37", 22},
    {"编辑框38", 23}, {"编辑框4", 24},  {"编辑框5", 25},  {"编辑框6", 26},  {"编辑框7", 27},
    {"编辑框8", 28},  {"编辑框9", 29},  {"编辑框10", 30}, {"编辑框11", 31}, {"编辑框32", 32},
    {"编辑框12", 33}, {"编辑框13", 34}, {"编辑框20", 35}, {"编辑框22", 36}, {"编辑框14", 37},
    {"编辑框15", 38}, {"编辑框16", 39}, {"编辑框17", 40}, {"编辑框18", 41}, {"编辑框19", 42},
    {"编辑框27", 43}, {"编辑框28", 44}, {"编辑框31", 45}, {"编辑框33", 46}, {"编辑框29", 47},
    {"编辑框30", 48}, {"编辑框34", 49}};

// A text for each field that no other field has; the code is nine bytes.
QString text_for_field(int field) {
    // The save refuses a code that is not nine bytes long, so this field can't take the general
    // pattern.
    if (field == 3) return QStringLiteral("370200123");
    if (field == 44) return QStringLiteral("12.50");
    // The field number is part of the text, as in 值24 for field 24, so two boxes saved into each
    // other's fields make the record comparison fail.
    return QStringLiteral("值%1").arg(field);
}

// Drives the real window through menu items, boxes and buttons, then reads the record file back
// with stored_records() to see what was written. Message boxes take their answers from a queue in
// dialogs_, so the helpers put the answers there before they start the command that shows the
// boxes.
class RecordCommandsTest : public KgfillWindowTest {
protected:
    QLineEdit& box(const char* name) { return control<QLineEdit>(QString::fromUtf8(name)); }
    QComboBox& drop_down(const char* name) { return control<QComboBox>(QString::fromUtf8(name)); }

    // Fills the boxes the save requires, as the user types them.
    void fill_required(const QString& code = QStringLiteral("370200123")) {
        // The three values are what a save needs beyond a loaded form: a nine-byte code, a
        // district and a legal representative. Typing replaces what a load put in the boxes.
        driver_.type_into(QStringLiteral("编辑框2"), code);
        driver_.pick_item(QStringLiteral("组合框1"), QStringLiteral("乙区"));
        driver_.type_into(QStringLiteral("编辑框30"), QStringLiteral("王丽华"));
    }
    // Clicks the save button and expects exactly these messages, in this order. Taking them also
    // empties the list, so a test can save several times and check each save alone.
    void save_expecting(const std::vector<Message>& messages) {
        // One OK for each expected message, queued first because the click does not return until
        // its message boxes are answered.
        dialogs_.answer_ok(int(messages.size()));
        driver_.click(QStringLiteral("按钮1"));
        EXPECT_EQ(dialogs_.take_messages(), messages);
    }
    // 退出系统 reminds, saves, and ends the program with 0 whatever the save told.
    void exit_system_expecting(const Message& save_message) {
        // Works without a load and with nothing typed, unlike the close button, which ends without
        // a message in that state.
        end_expecting([this] { driver_.trigger_menu_item(QStringLiteral("退出系统")); },
                      save_message);
    }
    // The title bar's close button ends the program as 退出系统 does.
    void close_expecting(const Message& save_message) {
        // Holds only after something was typed into the form: the reminder and the save message
        // that end_expecting() waits for are not shown when nothing was typed.
        end_expecting([this] { window_.close(); }, save_message);
        EXPECT_FALSE(window_.isVisible());
    }
    void end_expecting(const std::function<void()>& end, const Message& save_message) {
        // One OK for the reminder and one for the outcome of the save. A third question, such as
        // the one about losing typed data, would have no answer here and would also fail the exact
        // list below.
        dialogs_.answer_ok(2);
        // exit_code_of() runs the event loop around the action; 0 means that the program ended,
        // and 99 that it ran on.
        EXPECT_EQ(test_support::exit_code_of(end), 0);
        EXPECT_THAT(dialogs_.take_messages(),
                    ElementsAre(ok_message(QStringLiteral("请保存数据后退出！")), save_message));
    }
    // The texts come in the order of box_fields, so two results can be compared position by
    // position.
    std::vector<QString> box_texts() {
        std::vector<QString> texts;
        for (const auto& [name, field] : box_fields) texts.push_back(box(name).text());
        return texts;
    }
};

// Goes the whole way from form to file and back: fill the form, save, compare the stored record
// with one built by hand, then load it into a second window and compare what that one shows.
TEST_F(RecordCommandsTest, SavesEveryBoxIntoItsFieldAndShowsItAgainAfterARestart) {
    driver_.trigger_menu_item(QStringLiteral("数据填报"));
    for (const auto& [name, field] : box_fields) box(name).setText(text_for_field(field));
    driver_.pick_item(QStringLiteral("组合框1"), QStringLiteral("丁特区"));
    driver_.pick_item(QStringLiteral("组合框4"), QStringLiteral("事业办园"));
    driver_.pick_item(QStringLiteral("组合框6"), QStringLiteral("未评等级幼儿园"));
    control<QDateEdit>(QStringLiteral("日期框1")).setDate(QDate(2015, 3, 8));
    save_expecting({saved});

    const std::vector<Record> records = stored_records();
    ASSERT_EQ(records.size(), 1u);
    // Starts with all 50 slots empty, so a field that the save fills without need fails the
    // comparison as well as one that it leaves out.
    Record expected(50);
    // Field numbers start at 1 and record positions at 0: 编辑框1 has field 2 and is expected at
    // position 1.
    for (const auto& [name, field] : box_fields) expected[field - 1] = text_for_field(field);
    field(expected, kindergarten::district) = QStringLiteral("丁特区");
    // The date is stored as text without leading zeros, so 8 March 2015 becomes 2015年3月8日.
    field(expected, kindergarten::founding_date) = QStringLiteral("2015年3月8日");
    // A drop-down is not stored as its text. The chosen item puts "1" in its own field of the
    // group, and the other fields of the group stay empty.
    field(expected, kindergarten::nature_public_institution) = QStringLiteral("1");
    field(expected, kindergarten::grade_unrated) = QStringLiteral("1");
    EXPECT_EQ(records[0], expected);

    // Taken from the first window before the second one exists, as the reference for what must be
    // shown again.
    const std::vector<QString> typed = box_texts();
    // A new window on the same directory stands for the restart: it shares the files, the dialogs
    // and the clock with the first window but none of its form state.
    MainWindow restarted(dir_.path(), dialogs_, clock_);
    test_support::show_and_activate(restarted);
    test_support::WidgetDriver(restarted).trigger_menu_item(QStringLiteral("查看数据"));
    std::vector<QString> shown;
    for (const auto& [name, field] : box_fields) {
        shown.push_back(
            test_support::control<QLineEdit>(restarted, QString::fromUtf8(name)).text());
    }
    EXPECT_EQ(shown, typed);
    auto& district = test_support::control<QComboBox>(restarted, QStringLiteral("组合框1"));
    EXPECT_EQ(district.currentText(), QStringLiteral("丁特区"));
    EXPECT_EQ(test_support::control<QComboBox>(restarted, QStringLiteral("组合框4")).currentText(),
              QStringLiteral("事业办园"));
    EXPECT_EQ(test_support::control<QComboBox>(restarted, QStringLiteral("组合框6")).currentText(),
              QStringLiteral("未评等级幼儿园"));
    // No verdict was chosen, so none of its fields holds "1" and the new window's drop-down keeps
    // its initial state without a choice.
    EXPECT_EQ(test_support::control<QComboBox>(restarted, QStringLiteral("组合框7")).currentIndex(),
              -1);
    EXPECT_EQ(test_support::control<QDateEdit>(restarted, QStringLiteral("日期框1")).date(),
              QDate(2015, 3, 8));
}

// Covers how a load turns flag fields back into a choice, and how the district box takes a name
// outside its list.
TEST_F(RecordCommandsTest, LoadsFlagGroupsByTheirFirstOneAndKeepsTheChoiceWhenThereIsNone) {
    Record record(50);
    field(record, kindergarten::district) = QStringLiteral("新区");  // not in the list
    field(record, kindergarten::verdict_basically_qualified) = QStringLiteral("1");
    // Two fields of one group are set. The township centre comes first in the group, so it is the
    // one shown.
    field(record, kindergarten::nature_township_centre) = QStringLiteral("1");
    field(record, kindergarten::nature_enterprise) = QStringLiteral("1");
    // No grade field is exactly "1".
    field(record, kindergarten::grade_provincial_model) = QStringLiteral("11");
    // A flag counts only when it is exactly "1". Neither "11" nor a "1" after a space may select a
    // grade.
    field(record, kindergarten::grade_first) = QStringLiteral(" 1");
    store_records({record});
    // A choice made before the load, so that the test can tell a selection left alone from one
    // that was reset to none.
    drop_down("组合框6").setCurrentIndex(3);
    driver_.trigger_menu_item(QStringLiteral("查看数据"));
    EXPECT_EQ(drop_down("组合框7").currentText(), QStringLiteral("基本合格"));
    EXPECT_EQ(drop_down("组合框4").currentText(), QStringLiteral("乡镇中心园"));
    EXPECT_EQ(drop_down("组合框6").currentIndex(), 3) << "no \"1\" leaves the selection";
    EXPECT_TRUE(drop_down("组合框1").isEditable());
    EXPECT_EQ(drop_down("组合框1").currentText(), QStringLiteral("新区"));

    // The district box stays editable, and a listed district shows as that item.
    field(record, kindergarten::district) = QStringLiteral("癸县");
    store_records({record});
    driver_.trigger_menu_item(QStringLiteral("数据填报"));
    EXPECT_TRUE(drop_down("组合框1").isEditable());
    // The text 癸县 is found in the list and selected as item 10, rather than standing in the box as
    // free text with index -1.
    EXPECT_EQ(drop_down("组合框1").currentIndex(), 10);
    EXPECT_THAT(dialogs_.messages(), IsEmpty()) << "a load runs no handler";
}

// The verdict fields go through load and save unchanged, while the verdict date is dropped even
// though the loaded record has one.
TEST_F(RecordCommandsTest, SavesTheVerdictFieldsAndTheVerdictDateAsTheyMustBe) {
    Record record = saveable_record();
    field(record, kindergarten::verdict_not_qualified) = QStringLiteral("1");
    field(record, kindergarten::verdict_date) = QStringLiteral("2020年9月1日");
    store_records({record});
    driver_.trigger_menu_item(QStringLiteral("数据填报"));
    save_expecting({saved});
    const Record stored = stored_records().at(0);
    // The two other verdict fields must stay empty, or the next load would pick the first "1" and
    // show another verdict.
    EXPECT_EQ(field(stored, kindergarten::verdict_qualified), QString());
    EXPECT_EQ(field(stored, kindergarten::verdict_basically_qualified), QString());
    EXPECT_EQ(field(stored, kindergarten::verdict_not_qualified), QStringLiteral("1"));
    EXPECT_EQ(field(stored, kindergarten::verdict_date), QString())
        << "m50 is never written by the kindergarten";
}

TEST_F(RecordCommandsTest, SavesAFormWithOnlyTheRequiredFields) {
    driver_.trigger_menu_item(QStringLiteral("数据填报"));
    // An empty file shows no date; picking one is the user's doing.
    control<QDateEdit>(QStringLiteral("日期框1")).setDate(QDate(2019, 12, 1));
    // Boxes that are not required stay empty, and the comparison of the whole record shows that
    // they reach the file as empty fields.
    fill_required();
    save_expecting({saved});
    Record expected(50);
    field(expected, kindergarten::district) = QStringLiteral("乙区");
    field(expected, kindergarten::code) = QStringLiteral("370200123");
    field(expected, kindergarten::founding_date) = QStringLiteral("2019年12月1日");
    field(expected, kindergarten::legal_representative) = QStringLiteral("王丽华");
    EXPECT_THAT(stored_records(), ElementsAre(expected));
}

TEST_F(RecordCommandsTest, SavesTheDateThePickerShowsFromTheStart) {
    // Right after the start the picker shows today; only 退出系统 saves without a load first.
    box("编辑框2").setText(QStringLiteral("123456789"));
    // Set directly, with no load before: a load would blank the date picker, and the date it shows
    // at the start is what this test is about.
    drop_down("组合框1").setCurrentIndex(0);
    box("编辑框30").setText(QStringLiteral("李"));
    exit_system_expecting(saved);
    // The expected date is the today of the fixture's clock, not of the machine, so the result
    // does not depend on the day of the run.
    EXPECT_EQ(field(stored_records().at(0), kindergarten::founding_date),
              QStringLiteral("2021年6月15日"));
}

TEST_F(RecordCommandsTest, KeepsARecordWithoutADateWithoutADate) {
    Record record = saveable_record();
    // A text that is not a date, so the picker has nothing to show after the load.
    field(record, kindergarten::founding_date) = QStringLiteral("不详");
    store_records({record});
    driver_.trigger_menu_item(QStringLiteral("数据填报"));
    // Trimmed because a blank picker may show white space instead of an empty text.
    EXPECT_EQ(control<QDateEdit>(QStringLiteral("日期框1")).text().trimmed(), QString());
    save_expecting({saved});
    // The save must write neither today's date, which the picker showed at the start, nor the old
    // text 不详.
    EXPECT_EQ(field(stored_records().at(0), kindergarten::founding_date), QString())
        << "no date nobody saw";
}

// A code as typed, in UTF-8, and whether the save takes it.
struct CodeCase {
    const char* code;
    bool accepted;
};

class CodeRuleTest : public RecordCommandsTest, public ::testing::WithParamInterface<CodeCase> {};

// The length is counted in GBK bytes, where a Chinese character takes two and an ASCII character
// one. 幼儿园编1 has 4 × 2 + 1 = 9 and is accepted; 幼儿园编码 has 10 and is refused, though both are five
// characters long. Only the length matters, so letters and a hyphen pass as well.
TEST_P(CodeRuleTest, AcceptsExactlyNineGbkBytes) {
    Record earlier(50);
    // Written straight to the file, past the save's own check. A refused save must leave this
    // text, so it differs from every code tried.
    field(earlier, kindergarten::code) = QStringLiteral("原来的编码");
    store_records({earlier});
    driver_.trigger_menu_item(QStringLiteral("数据填报"));
    const QString code = QString::fromUtf8(GetParam().code);
    fill_required(code);
    save_expecting({GetParam().accepted ? saved : wrong_code});
    EXPECT_EQ(field(stored_records().at(0), kindergarten::code),
              GetParam().accepted ? code : QStringLiteral("原来的编码"));
}

INSTANTIATE_TEST_SUITE_P(Codes, CodeRuleTest,
                         ::testing::Values(CodeCase{"12345678", false}, CodeCase{"123456789", true},
                                           CodeCase{"1234567890", false},
                                           CodeCase{"幼儿园编1", true},
                                           CodeCase{"幼儿园编码", false}, CodeCase{"", false},
                                           CodeCase{"ABCD-123x", true}));

// Three things are wrong at once: the code is too short, the other required fields are empty and
// the file is gone. The message about the code shows that it is checked first.
TEST_F(RecordCommandsTest, ChecksTheCodeBeforeAnythingElse) {
    driver_.trigger_menu_item(QStringLiteral("数据填报"));
    QFile::remove(dir_.local_record_file());
    driver_.type_into(QStringLiteral("编辑框2"), QStringLiteral("1234"));
    save_expecting({wrong_code});
    EXPECT_FALSE(QFile::exists(dir_.local_record_file())) << "no file touched";
}

// Tries the two ways to leave a required field empty, each with a changed name in the form, and
// checks after each that the file still holds the first saved record.
TEST_F(RecordCommandsTest, RefusedSaveLeavesTheEarlierRecordWhichViewShowsAgain) {
    driver_.trigger_menu_item(QStringLiteral("数据填报"));
    fill_required();
    driver_.type_into(QStringLiteral("编辑框1"), QStringLiteral("青岚幼儿园"));
    save_expecting({saved});
    const std::vector<Record> earlier = stored_records();

    driver_.type_into(QStringLiteral("编辑框1"), QStringLiteral("改过的名字"));
    // The code stays valid, so the save gets past the code check and refuses because of the
    // missing legal representative.
    driver_.type_into(QStringLiteral("编辑框30"), QString());
    save_expecting({nothing_filled});
    EXPECT_EQ(stored_records(), earlier);

    // After a load the district takes free text, and so can be emptied.
    driver_.trigger_menu_item(QStringLiteral("数据填报"));
    driver_.type_into(QStringLiteral("编辑框1"), QStringLiteral("改过的名字"));
    // An editable drop-down has a line edit; for one that is not, lineEdit() returns null and the
    // next line would crash instead of failing the test.
    ASSERT_TRUE(drop_down("组合框1").isEditable());
    drop_down("组合框1").lineEdit()->clear();
    save_expecting({nothing_filled});
    EXPECT_EQ(stored_records(), earlier);

    // The load brings back the stored name and district, replacing the changed name and the
    // emptied district of the refused saves.
    driver_.trigger_menu_item(QStringLiteral("查看数据"));
    EXPECT_EQ(box("编辑框1").text(), QStringLiteral("青岚幼儿园"));
    EXPECT_EQ(drop_down("组合框1").currentText(), QStringLiteral("乙区"));
}

// The flags of a group are kept apart from what its drop-down shows: picking an item fills them,
// and a drop-down set back to no choice does not clear them.
TEST_F(RecordCommandsTest, KeepsAGroupsSlotsWhileItsDropDownHasNoChoice) {
    driver_.trigger_menu_item(QStringLiteral("数据填报"));
    driver_.pick_item(QStringLiteral("组合框4"), QStringLiteral("小学附属幼儿园"));
    // An empty file empties the form, drop-downs included; the slots keep the choice.
    driver_.trigger_menu_item(QStringLiteral("数据填报"));
    ASSERT_EQ(drop_down("组合框4").currentIndex(), -1);
    fill_required();
    save_expecting({saved});
    const Record stored = stored_records().at(0);
    // Positions 8 to 13 are the six fields of the nature group. 小学附属幼儿园 is the third item, so the
    // "1" stands at position 10. The grade group follows at positions 14 to 19 and was never
    // chosen.
    EXPECT_EQ((QStringList{stored.begin() + 8, stored.begin() + 14}),
              (QStringList{"", "", "1", "", "", ""}));
    EXPECT_EQ((QStringList{stored.begin() + 14, stored.begin() + 20}),
              (QStringList{"", "", "", "", "", ""}));
}

// Relies on the rule of the test before: flags filled by a handler would outlive the emptying of
// the form and show up in the saved record.
TEST_F(RecordCommandsTest, ALoadRunsNoDropDownHandler) {
    Record record(50);
    field(record, kindergarten::nature_township_centre) = QStringLiteral("1");
    field(record, kindergarten::grade_first) = QStringLiteral("1");
    store_records({record});
    driver_.trigger_menu_item(QStringLiteral("数据填报"));
    ASSERT_EQ(drop_down("组合框4").currentIndex(), 1);
    ASSERT_EQ(drop_down("组合框6").currentIndex(), 2);
    // Emptying the form leaves the groups without a choice: the save keeps their slots, which
    // only a handler could have filled.
    store_records({});
    driver_.trigger_menu_item(QStringLiteral("数据填报"));
    fill_required();
    save_expecting({saved});
    const Record stored = stored_records().at(0);
    // Positions 5 to 19 hold the verdict, nature and grade groups, 15 fields in all. A "1" in any
    // of them would mean that the first load ran a handler.
    EXPECT_EQ(QStringList(stored.begin() + 5, stored.begin() + 20), QStringList(15, QString()));
}

// Nothing was loaded or typed, so the code is empty and the save refuses. The program still ends
// at once, without a question about lost data, because there is none to lose.
TEST_F(RecordCommandsTest, ExitSystemRightAfterStartRemindsRefusesAndEndsWithZero) {
    exit_system_expecting(wrong_code);
    EXPECT_THAT(stored_records(), IsEmpty());
}

TEST_F(RecordCommandsTest, ClosingTheWindowSavesTheTypedRecordAndEnds) {
    driver_.trigger_menu_item(QStringLiteral("数据填报"));
    fill_required();
    enter(QStringLiteral("编辑框1"), QStringLiteral("青岚实验幼儿园"));
    close_expecting(saved);
    const std::vector<Record> records = stored_records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(field(records[0], kindergarten::name), QStringLiteral("青岚实验幼儿园"));
    EXPECT_EQ(field(records[0], kindergarten::code), QStringLiteral("370200123"));
    EXPECT_EQ(field(records[0], kindergarten::legal_representative), QStringLiteral("王丽华"));
}

// 99 is what exit_code_of() gives when the action did not end the program.
TEST_F(RecordCommandsTest, OtherCommandsLeaveTheProgramRunning) {
    EXPECT_EQ(test_support::exit_code_of(
                  [this] { driver_.trigger_menu_item(QStringLiteral("查看数据")); }),
              99);
}

// The view hides the save button, yet 退出系统 still saves the form. The stored record must come back
// unchanged except for the verdict date, which a save clears.
TEST_F(RecordCommandsTest, ExitSystemSavesWhatTheViewShows) {
    Record record = saveable_record();
    field(record, kindergarten::founding_date) = QStringLiteral("2010年5月6日");
    field(record, kindergarten::verdict_date) = QStringLiteral("2020年9月1日");
    store_records({record});
    driver_.trigger_menu_item(QStringLiteral("查看数据"));
    ASSERT_FALSE(control(QStringLiteral("按钮1")).isVisible());
    exit_system_expecting(saved);
    field(record, kindergarten::verdict_date).clear();
    EXPECT_THAT(stored_records(), ElementsAre(record));
}

TEST_F(RecordCommandsTest, ModifyDataBeforeAnyFileIsChosenTellsSoAndWritesNothing) {
    dialogs_.answer_ok();
    driver_.trigger_menu_item(QStringLiteral("修改数据"));
    EXPECT_THAT(dialogs_.take_messages(),
                ElementsAre(ok_message(
                    QStringLiteral("没有可修改的数据文件，请先选择“数据填报”或查看历年数据。"))));
    // The form with its save button is on screen all the same, with empty boxes.
    EXPECT_TRUE(control(QStringLiteral("按钮1")).isVisible());
    EXPECT_THAT(box_texts(), ::testing::Each(QString()));
    EXPECT_THAT(stored_records(), IsEmpty());
}

// A local record file that cannot be read: the form is emptied, the user told why, nothing
// written.
struct UnreadableCase {
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    // Makes the local record file unreadable while the window is already open.
    std::function<void(test_support::TemporaryProgramDir&)> spoil;
    // A part of the message that only this cause gives; the test looks for it inside the whole
    // text.
    const char* reason;
};

class UnreadableFileTest : public RecordCommandsTest,
                           public ::testing::WithParamInterface<UnreadableCase> {
protected:
    // A missing file gives an empty array, so the comparison before and after works for that case
    // too.
    QByteArray local_file_bytes() {
        QFile file(dir_.local_record_file());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void expect_told_and_emptied() {
        const std::vector<Message> seen = dialogs_.take_messages();
        // Ends this helper when there is not exactly one message, since the lines below read the
        // first.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_TRUE(seen[0].text.contains(QString::fromUtf8(GetParam().reason)))
            << seen[0].text.toStdString();
        EXPECT_EQ(seen[0].title, QString());
        EXPECT_EQ(box("编辑框1").text(), QString()) << "no stale record";
        EXPECT_EQ(drop_down("组合框4").currentIndex(), -1);
    }
    // Has a name and a nature, so a form that was not emptied shows it in a box and in a
    // drop-down. It has a valid code but no district and no legal representative, so that a save
    // of it is refused.
    Record record_ = [] {
        Record record(50);
        field(record, kindergarten::name) = QStringLiteral("旧的名字");
        field(record, kindergarten::code) = QStringLiteral("370200123");
        field(record, kindergarten::nature_independent) = QStringLiteral("1");
        return record;
    }();
};

TEST_P(UnreadableFileTest, FillInEmptiesTheFormAndTellsWhy) {
    store_records({record_});
    driver_.trigger_menu_item(QStringLiteral("数据填报"));
    ASSERT_EQ(box("编辑框1").text(), QStringLiteral("旧的名字"));
    GetParam().spoil(dir_);
    // Read after the file was spoiled, so the comparison at the end shows only what the load
    // itself did to it.
    const QByteArray before = local_file_bytes();
    dialogs_.answer_ok();
    driver_.trigger_menu_item(QStringLiteral("数据填报"));
    expect_told_and_emptied();
    EXPECT_EQ(local_file_bytes(), before);
}

TEST_P(UnreadableFileTest, ViewEmptiesTheFormAndTellsWhyOnceTheFileIsClosed) {
    store_records({record_});
    driver_.trigger_menu_item(QStringLiteral("数据填报"));
    // A refused save closes every record file.
    save_expecting({nothing_filled});
    GetParam().spoil(dir_);
    const QByteArray before = local_file_bytes();
    dialogs_.answer_ok();
    driver_.trigger_menu_item(QStringLiteral("查看数据"));
    expect_told_and_emptied();
    EXPECT_EQ(local_file_bytes(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Spoiled, UnreadableFileTest,
    ::testing::Values(UnreadableCase{"missing",
                                     [](test_support::TemporaryProgramDir& dir) {
                                         QFile::remove(dir.local_record_file());
                                     },
                                     "找不到数据文件"},
                      UnreadableCase{"other_password",
                                     [](test_support::TemporaryProgramDir& dir) {
                                         QSettings settings(dir.file(QStringLiteral("设置.ini")),
                                                            QSettings::IniFormat);
                                         // The file keeps its old password and only the setting
                                         // changes. QSettings writes the value out at the latest
                                         // when it is destroyed at the end of this function,
                                         // before the next command reads it.
                                         settings.setValue(QStringLiteral("record_password"),
                                                           QStringLiteral("other"));
                                     },
                                     "密码不对"},
                      UnreadableCase{"preschool_layout",
                                     [](test_support::TemporaryProgramDir& dir) {
                                         QFile::remove(dir.local_record_file());
                                         // The password is right here and only the number of
                                         // fields is wrong, so the file opens but is not a
                                         // kindergarten record file.
                                         create_record_file(dir.local_record_file(), dir.password(),
                                                            preschool_field_count);
                                     },
                                     "格式"}),
    [](const auto& info) { return std::string(info.param.name); });

// With the required fields filled, the save gets as far as the file. It must report the missing
// file and not make a new one in its place.
TEST_F(RecordCommandsTest, SaveWithoutALocalRecordFileFailsAndCreatesNone) {
    driver_.trigger_menu_item(QStringLiteral("数据填报"));
    fill_required();
    QFile::remove(dir_.local_record_file());
    save_expecting({ok_message(QStringLiteral("数据保存失败！找不到数据文件。"))});
    EXPECT_FALSE(QFile::exists(dir_.local_record_file()));
}

// Another program puts another file in place of the local record file while the form shows it,
// as a restored copy is: the window holds no file between commands, so the copy goes through
// on Windows too, and the next command reads the file now there.
TEST_F(RecordCommandsTest, ALocalRecordFileReplacedWhileTheFormShowsItIsReadByTheNextCommand) {
    store_records({saveable_record(QStringLiteral("旧的名字"))});
    driver_.trigger_menu_item(QStringLiteral("数据填报"));
    ASSERT_EQ(box("编辑框1").text(), QStringLiteral("旧的名字"));
    const QString restored = dir_.file(QStringLiteral("恢复.edb"));
    // Built under another name first and then copied over the local file in one step, as the
    // window must find a complete file there.
    ASSERT_TRUE(test_support::make_record_file(restored, dir_.password(),
                                               {saveable_record(QStringLiteral("恢复的名字"))}));
    ASSERT_TRUE(atomic_copy(restored, dir_.local_record_file()));
    driver_.trigger_menu_item(QStringLiteral("查看数据"));
    EXPECT_EQ(box("编辑框1").text(), QStringLiteral("恢复的名字"));
}

// A file without a record is a valid state, not an error. It resets the drop-downs to no choice,
// whereas a record without a "1" in a group leaves that group's selection as it was.
TEST_F(RecordCommandsTest, AFileWithoutARecordShowsAnEmptyFormWithoutAMessage) {
    Record record(50);
    field(record, kindergarten::name) = QStringLiteral("名字");
    field(record, kindergarten::nature_primary_school_annex) = QStringLiteral("1");
    // The record is loaded first so that the name and the choice are there to be cleared; an
    // untouched form would be empty anyway.
    store_records({record});
    driver_.trigger_menu_item(QStringLiteral("数据填报"));
    ASSERT_EQ(drop_down("组合框4").currentIndex(), 2);
    store_records({});
    driver_.trigger_menu_item(QStringLiteral("数据填报"));
    EXPECT_THAT(box_texts(), ::testing::Each(QString()));
    EXPECT_EQ(drop_down("组合框4").currentIndex(), -1);
    EXPECT_EQ(control<QDateEdit>(QStringLiteral("日期框1")).text().trimmed(), QString());
}

}  // namespace
}  // namespace inspection::kgfill
