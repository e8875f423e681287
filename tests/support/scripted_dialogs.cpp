/*
 * Plays the part of the user for a window under test: each dialog call is first recorded, then
 * answered from the front of a queue that belongs to its kind of dialog. The test fills the queues
 * before it drives the window and reads the records afterwards. A call that finds its queue empty
 * adds a test failure but still returns a harmless answer, so the window's code runs on to its
 * end. Message boxes can also run a prepared action and take the keyboard focus before they are
 * answered.
 */
#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <algorithm>

namespace inspection::test_support {

namespace {

// Gives the enumerator's own spelling for failure output. The switch has no default, so a value
// outside the enumerators falls through to "?".
const char* buttons_name(ui::Buttons buttons) {
    switch (buttons) {
        case ui::Buttons::ok:
            return "ok";
        case ui::Buttons::ok_cancel:
            return "ok_cancel";
        case ui::Buttons::yes_no:
            return "yes_no";
        case ui::Buttons::yes_no_default_no:
            return "yes_no_default_no";
    }
    return "?";
}

}  // namespace

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of Message. Failed comparisons and the unexpected box in message() print through it.
void PrintTo(const Message& message, std::ostream* out) {
    *out << "{\"" << message.text.toStdString() << "\", title \"" << message.title.toStdString()
         << "\", " << buttons_name(message.buttons) << "}";
}

Message ok_message(const QString& text, const QString& title) {
    return Message{text, title, ui::Buttons::ok};
}

void ScriptedDialogs::answer(ui::Answer answer, int count) {
    for (int i = 0; i < count; ++i) answers_.push_back(answer);
}

// Nothing becomes a null QString, and open_titled_file reads any empty path as a cancel. An empty
// path queued here therefore cancels too, unlike in the folder and save queues, which keep the
// optional itself.
void ScriptedDialogs::answer_open_file(std::optional<QString> path) {
    file_answers_.push_back(path.value_or(QString()));
}

void ScriptedDialogs::answer_folder(std::optional<QString> folder) {
    folder_answers_.push_back(std::move(folder));
}

void ScriptedDialogs::answer_save_file(std::optional<QString> path) {
    save_answers_.push_back(std::move(path));
}

// Three outcomes stay apart: true and false both accept the dialog with the option on or off,
// while nothing is the cancel.
void ScriptedDialogs::answer_option(std::optional<bool> checked) {
    option_answers_.push_back(checked);
}

void ScriptedDialogs::answer_verdict(std::optional<ui::VerdictChoice> choice) {
    verdict_answers_.push_back(choice);
}

// Text has to equal the whole text of the box. Several actions may wait for the same text; each
// showing uses up one, in the order they were added.
void ScriptedDialogs::when_shown(const QString& text, std::function<void()> action) {
    actions_when_shown_.emplace_back(text, std::move(action));
}

std::vector<Message> ScriptedDialogs::take_messages() {
    std::vector<Message> taken;
    // The swap leaves messages_ empty, so the next call returns only boxes shown after this one.
    taken.swap(messages_);
    return taken;
}

ui::Answer ScriptedDialogs::message(const QString& text, const QString& title,
                                    ui::Buttons buttons) {
    messages_.push_back(Message{text, title, buttons});
    // The box is recorded before the action runs, so the action already finds it in messages().
    const auto action = std::find_if(actions_when_shown_.begin(), actions_when_shown_.end(),
                                     [&](const auto& pending) { return pending.first == text; });
    if (action != actions_when_shown_.end()) {
        // The action is moved out and erased before it runs. It may show a box with the same text
        // without starting itself again, and it may call when_shown, which can reallocate the
        // vector and would invalidate the iterator.
        const std::function<void()> run = std::move(action->second);
        actions_when_shown_.erase(action);
        run();
    }
    if (take_focus_) take_focus_for_a_moment();
    // Checked only after the action has run, so an action may itself queue the answer to the box
    // that started it.
    if (answers_.empty()) {
        ADD_FAILURE() << "a message box nobody expected: "
                      << ::testing::PrintToString(messages_.back());
        // Falls back to an answer that the box's buttons offer: no for the two yes/no kinds, ok
        // for ok and ok_cancel.
        return buttons == ui::Buttons::yes_no || buttons == ui::Buttons::yes_no_default_no
                   ? ui::Answer::no
                   : ui::Answer::ok;
    }
    const ui::Answer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

std::optional<QString> ScriptedDialogs::open_file(const QString& filter) {
    // Shares the queue and both records with titled dialogs. The null title keeps
    // open_file_titles_ and open_file_filters_ the same length, so equal indexes describe the same
    // dialog.
    return open_titled_file(QString(), filter);
}

std::optional<QString> ScriptedDialogs::open_titled_file(const QString& title,
                                                         const QString& filter) {
    open_file_titles_.push_back(title);
    open_file_filters_.push_back(filter);
    if (file_answers_.empty()) {
        ADD_FAILURE() << "an open-file dialog nobody expected, filter " << filter.toStdString();
        return std::nullopt;
    }
    const QString path = file_answers_.front();
    file_answers_.pop_front();
    if (path.isEmpty()) return std::nullopt;
    return path;
}

std::optional<QString> ScriptedDialogs::choose_folder(const QString& title, const QString& start) {
    folder_titles_.push_back(title);
    folder_starts_.push_back(start);
    if (folder_answers_.empty()) {
        ADD_FAILURE() << "a folder dialog nobody expected: " << title.toStdString();
        return std::nullopt;
    }
    // A queued nothing returns the same value as an empty queue, but without a failure: that is
    // the cancel the test asked for.
    std::optional<QString> folder = folder_answers_.front();
    folder_answers_.pop_front();
    return folder;
}

std::optional<QString> ScriptedDialogs::save_file(const QString& title, const QString& suggested,
                                                  const QStringList& filters) {
    save_dialogs_.push_back({title, suggested, filters});
    if (save_answers_.empty()) {
        ADD_FAILURE() << "a save-file dialog nobody expected: " << title.toStdString();
        return std::nullopt;
    }
    std::optional<QString> path = save_answers_.front();
    save_answers_.pop_front();
    return path;
}

std::optional<bool> ScriptedDialogs::confirm_with_option(const QString& title, const QString& text,
                                                         const QString& option, bool checked) {
    option_dialogs_.push_back({title, text, option, checked});
    if (option_answers_.empty()) {
        ADD_FAILURE() << "a dialog nobody expected: " << text.toStdString();
        return std::nullopt;
    }
    std::optional<bool> answer = option_answers_.front();
    option_answers_.pop_front();
    return answer;
}

std::optional<ui::VerdictChoice> ScriptedDialogs::choose_verdict(const QString& title,
                                                                 const QStringList& items,
                                                                 QDate date) {
    verdict_dialogs_.push_back({title, items, date});
    if (verdict_answers_.empty()) {
        ADD_FAILURE() << "a verdict dialog nobody expected: " << title.toStdString();
        return std::nullopt;
    }
    std::optional<ui::VerdictChoice> choice = verdict_answers_.front();
    verdict_answers_.pop_front();
    return choice;
}

bool ScriptedDialogs::open_with_desktop(const QString& path) {
    opened_on_desktop_.push_back(path);
    return desktop_opens_;
}

// A real top-level window with a focusable box becomes active, so the window under test loses
// the focus the way a message box takes it; then the window under test is activated again.
void ScriptedDialogs::take_focus_for_a_moment() {
    // Waiting for activation runs the event loop, in which the previous window may be deleted; the
    // QPointer then turns null and the second activation is skipped.
    QPointer<QWidget> previous = QApplication::activeWindow();
    QLineEdit box;
    box.setWindowTitle(QStringLiteral("message box"));
    box.show();
    box.activateWindow();
    // EXPECT, not ASSERT: even when the box gets no focus, it is closed and the previous window
    // activated again.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&box)) << "the stand-in message box got no focus";
    box.close();
    if (previous) {
        previous->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(previous.data()));
    }
}

}  // namespace inspection::test_support
