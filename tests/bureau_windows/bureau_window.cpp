/*
 * Opens one bureau program's window on a temporary program folder and gives the tests their common
 * steps and checks. User actions go through driver_, while record files are written and read
 * directly, beside the window. Message boxes run through dialogs_, so an answer has to be queued
 * before the action that raises its box. Field numbers, control names and wording come from
 * program_, which lets the same helpers serve both programs. The destructor settles the account by
 * reporting answers nobody used.
 */
#include "bureau_windows/bureau_window.h"

#include <gmock/gmock.h>
#include <QAction>
#include <QDir>
#include <algorithm>

#include "common/bureau/verdict_history.h"
#include "common/ui/date_box.h"
#include "support/child_process.h"
#include "support/verdicts.h"

namespace inspection::bureau_windows {

// Members are built in the order the class declares them, whatever this list says. The folder,
// dialogs and clock must precede owned_window_, which is created from them, and window_ and
// driver_ must follow it. Destruction runs in reverse, so the window goes before the things it was
// given.
BureauWindow::BureauWindow(const ProgramTraits& program, QDate today)
    : program_(program),
      dir_(program.field_count),
      clock_(today),
      owned_window_(program.make_window(dir_.path(), dialogs_, clock_)),
      window_(*owned_window_),
      driver_(window_) {
    if (program.statistics_file) {
        EXPECT_TRUE(create_record_file(statistics_file(), dir_.password(), program.field_count));
    }
    test_support::show_and_activate(window_);
}

// The members still exist while this body runs, so the dialogs can be asked. An expected message
// that never appeared leaves its queued answer behind and fails the test here.
BureauWindow::~BureauWindow() {
    EXPECT_EQ(dialogs_.unused_answers(), 0u) << "message boxes the test expected never showed";
}

void BureauWindow::expect_enabled(const QStringList& names, bool enabled) {
    for (const QString& name : names) {
        EXPECT_EQ(control(name).isEnabled(), enabled) << name.toStdString();
    }
}

void BureauWindow::expect_writers_enabled(bool enabled) {
    for (const QString& item :
         {QStringLiteral("数据导入"), QStringLiteral("年检操作"), QStringLiteral("批量导入…")}) {
        // The list is kept in a local so that begin and end belong to the same container.
        const QList<QAction*> actions = window_.findChildren<QAction*>();
        const auto action = std::find_if(actions.begin(), actions.end(),
                                         [&](QAction* a) { return a->text() == item; });
        // Returns from this helper when no action has that text, which keeps the next line from
        // dereferencing end(). The calling test goes on.
        ASSERT_NE(action, actions.end()) << item.toStdString();
        EXPECT_EQ((*action)->isEnabled(), enabled) << item.toStdString();
    }
    expect_enabled({QStringLiteral("按钮2"), program_.verdict_button}, enabled);
}

// Queues one OK per expected message before running the action. Messages can also come from reads
// on worker threads, so these are awaited before the comparison, which covers both number and
// order. An empty list demands silence.
void BureauWindow::expect_messages(const std::function<void()>& action,
                                   const std::vector<Message>& expected) {
    dialogs_.answer_ok(int(expected.size()));
    action();
    test_support::finish_readings();
    EXPECT_EQ(dialogs_.take_messages(), expected);
}

// Writes the file while the window is open, without telling it. Tests use this both to prepare
// data and to play another writer.
void BureauWindow::store_records(const std::vector<Record>& records) {
    ASSERT_TRUE(test_support::write_records(dir_.local_record_file(), dir_.password(), records,
                                            program_.field_count));
}

std::vector<Record> BureauWindow::stored_records(const QString& path) {
    return test_support::read_records(path.isEmpty() ? dir_.local_record_file() : path,
                                      dir_.password(), program_.field_count)
        .value();
}

namespace {

// A colleague's verdict, given by another program on the record file of the program folder:
// its arguments are the folder, the field count, the record, the item and the day (ISO).
QByteArray give_verdict(const QStringList& arguments) {
    // The replies keep a malformed request (unasked) apart from a verdict that was not stored
    // (not). The caller takes anything but stored as failure.
    if (arguments.size() != 5) return QByteArray("unasked");
    // The child process receives no ProgramTraits, so the field count tells it which kind of
    // record the folder holds.
    const RecordKind* kind = record_kind_for(arguments[1].toInt());
    if (!kind) return QByteArray("unasked");
    return test_support::give_verdict(arguments[0], *kind, arguments[2].toInt(),
                                      arguments[3].toInt(),
                                      QDate::fromString(arguments[4], Qt::ISODate))
               ? QByteArray("stored")
               : QByteArray("not");
}

// The constant exists for the call in its initializer, which registers the job without any test
// having to ask for it. The name must match the one used in give_verdict_elsewhere.
const bool give_verdict_registered =
    test_support::register_child_job(QStringLiteral("give-verdict"), give_verdict);

}  // namespace

// The arguments travel as texts and must keep the order give_verdict reads them in, with the date
// as 2021-06-15. If the child yields no result, the empty optional compares unequal to stored and
// the answer is false.
bool BureauWindow::give_verdict_elsewhere(int record, int item, QDate date) {
    const std::optional<QByteArray> result = test_support::in_child_job(
        QStringLiteral("give-verdict"),
        {dir_.path(), QString::number(program_.field_count), QString::number(record),
         QString::number(item), date.toString(Qt::ISODate)});
    return result == QByteArray("stored");
}

// Reads the history from the folder on each call, so it counts what is on disk and not what the
// window remembers.
std::size_t BureauWindow::history_size() const {
    return bureau::read_verdict_history(ProgramLayout(dir_.path(), program_.field_count))
        .entries.size();
}

QString BureauWindow::statistics_file() const { return dir_.file(QStringLiteral("统计库.edb")); }

void BureauWindow::make_file(const QString& path, const std::vector<Record>& records) {
    EXPECT_TRUE(
        test_support::make_record_file(path, dir_.password(), records, program_.field_count));
}

QString BureauWindow::outside_file(const QString& name, const std::vector<Record>& records) {
    const QString path = elsewhere_.filePath(name);
    make_file(path, records);
    return path;
}

QStringList BureauWindow::files_in(const QString& folder) const {
    // Hidden files are included, so that one left behind in the folder shows up in a comparison.
    // Subfolders are not listed.
    return QDir(dir_.file(folder)).entryList(QDir::Files | QDir::Hidden);
}

Record BureauWindow::unit(const QString& name, const QString& code, const QString& district) const {
    return program_.unit(name, code, district);
}

Record BureauWindow::judged(const QString& name, const QString& code,
                            const QString& district) const {
    Record record = unit(name, code, district);
    // Sets the first of the verdict flags and leaves the others as unit made them.
    field(record, program_.fields.verdicts.first) = QStringLiteral("1");
    return record;
}

void BureauWindow::start_import(ui::Answer empty_first) {
    dialogs_.answer(empty_first);
    menu("数据导入");
    // Takes the question out of the message list here, so that a following expect_messages sees
    // only what comes later.
    EXPECT_THAT(dialogs_.take_messages(), ::testing::ElementsAre(empty_question));
}

void BureauWindow::import_expecting(const QString& chosen, const std::vector<Message>& messages) {
    // The path is queued first, because the click on 按钮2 is what opens the file dialog.
    dialogs_.answer_open_file(chosen);
    expect_messages([this] { click("按钮2"); }, messages);
}

// For one added and one refused record, a program with both texts says added_each, duplicate,
// imported_once. One without added_each passes over the added record silently and says duplicate,
// then imported_once. The closing message appears once, however many records the file has.
std::vector<Message> BureauWindow::import_messages(std::initializer_list<bool> added) const {
    std::vector<Message> messages;
    for (const bool one_added : added) {
        if (!one_added) {
            messages.push_back(ok_message(program_.duplicate));
        } else if (!program_.added_each.isEmpty()) {
            messages.push_back(ok_message(program_.added_each));
        }
    }
    if (!program_.imported_once.isEmpty()) messages.push_back(ok_message(program_.imported_once));
    return messages;
}

// Queues no answer itself. A query that finds nothing raises a message, so such a call belongs
// inside expect_messages.
void BureauWindow::query(const QString& name) {
    menu("查询数据");
    driver_.type_into(QStringLiteral("编辑框36"), name);
    click(program_.query_button);
}

void BureauWindow::save_verdict(const QString& item, const std::vector<Message>& messages) {
    driver_.pick_item(program_.verdict_box, item);
    expect_messages([this] { click(program_.verdict_button); }, messages);
}

Message BureauWindow::verdict_saved(const QString& item) const {
    return ok_message(program_.verdict_saved.arg(item));
}

QString BureauWindow::export_name(int year, const QString& district) const {
    return program_.export_name.arg(year).arg(district);
}

std::optional<QDate> BureauWindow::shown_date() {
    return control<ui::DateBox>("日期框1").shown_date();
}

void BureauWindow::expect_no_choice(const QString& name) {
    QComboBox& box = drop_down(name);
    EXPECT_EQ(box.currentText(), QString()) << name.toStdString();
    // Where free text is allowed, the text is what tells whether a choice shows, so the index is
    // checked just for the fixed lists.
    if (!box.isEditable()) {
        EXPECT_EQ(box.currentIndex(), -1) << name.toStdString();
    }
}

void BureauWindow::expect_empty_panel() {
    for (const auto& [box, number] : program_.box_fields) {
        EXPECT_EQ(text_of(box), QString()) << box.toStdString();
    }
    EXPECT_EQ(drop_down(QStringLiteral("组合框1")).currentText(), QString());
    for (const auto& [name, text] : program_.full_record_choices) expect_no_choice(name);
    EXPECT_EQ(shown_date(), std::nullopt);
}

// The order is part of the contract, since tests name these records by number from 1. All carry a
// verdict, so steps between them raise no reminder.
std::vector<Record> BureauWindow::query_records() const {
    return {judged(QStringLiteral("青岚第一") + program_.noun, QStringLiteral("370200001")),
            judged(QStringLiteral("实验") + program_.noun, QStringLiteral("370200002")),
            judged(QStringLiteral("青岚第二") + program_.noun, QStringLiteral("370200003")),
            judged(QStringLiteral("ABC双语") + program_.noun, QStringLiteral("37020000A"))};
}

// The parameter hides the member function query, so what runs here is the action passed in.
void BureauWindow::expect_query_finds(const std::function<void()>& query, int found) {
    const std::vector<Record> records = query_records();
    const auto name_of = [&](int number) {
        return field(records[number - 1], program_.fields.name);
    };
    // Without a match the query panel must still be open and the record panel hidden, which
    // assumes that no record was displayed before the query.
    if (found == 0) {
        expect_messages(query, {ok_message(program_.not_found)});
        EXPECT_TRUE(control("分组框7").isVisible()) << "the window stays as it was";
        EXPECT_FALSE(control("分组框1").isVisible());
        return;
    }
    expect_messages(query, {});
    EXPECT_EQ(text_of("编辑框1"), name_of(found));
    EXPECT_FALSE(control("分组框7").isVisible());
    EXPECT_TRUE(control(program_.verdict_button).isVisible()) << "the verdict can be saved at once";
    EXPECT_TRUE(control(program_.verdict_box).isEnabled());
    // The match became the position the steps go on from.
    expect_messages([this] { click(program_.previous_button); },
                    found == 1 ? std::vector<Message>{first_reached} : std::vector<Message>{});
    // A match at record 3 steps back to 2. At record 1 the step is refused with first_reached, and
    // max(0, 1) keeps the expected name at record 1.
    EXPECT_EQ(text_of("编辑框1"), name_of(std::max(found - 1, 1)));
}

}  // namespace inspection::bureau_windows
