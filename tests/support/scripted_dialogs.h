#pragma once

#include <QString>
#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

#include "common/ui/dialogs.h"
#include "support/qt_printers.h"

namespace inspection::test_support {

// One message box as a window showed it.
struct Message {
    QString text;
    QString title;
    ui::Buttons buttons = ui::Buttons::ok;
    friend bool operator==(const Message&, const Message&) = default;
};
void PrintTo(const Message& message, std::ostream* out);

// A message box with only an OK button: every warning and notice of the programs.
Message ok_message(const QString& text, const QString& title = QString());

// The dialogs of a window under test. Every message box and file dialog is recorded in order and
// answered from queues the test fills beforehand; one that finds its queue empty was expected by
// nobody and fails the test.
class ScriptedDialogs : public ui::Dialogs {
public:
    // Queues answers for the next message boxes.
    void answer(ui::Answer answer, int count = 1);
    void answer_ok(int count = 1) { answer(ui::Answer::ok, count); }
    // Queues the choice of the next open-file dialog: a path, or nothing for a cancel.
    void answer_open_file(std::optional<QString> path);
    // While a message box shows, a real window takes the keyboard focus, as a real message box
    // does, and gives it back when the box is answered.
    void take_focus_while_shown(bool take) { take_focus_ = take; }
    // Runs action once, as the next message box with text shows: what another program does
    // while the user reads the box.
    void when_shown(const QString& text, std::function<void()> action);

    // The message boxes shown since the last take_messages, which forgets them.
    std::vector<Message> take_messages();
    const std::vector<Message>& messages() const { return messages_; }
    const std::vector<QString>& open_file_filters() const { return open_file_filters_; }
    // Answers queued but not used yet.
    std::size_t unused_answers() const { return answers_.size() + file_answers_.size(); }

    ui::Answer message(const QString& text, const QString& title, ui::Buttons buttons) override;
    std::optional<QString> open_file(const QString& filter) override;

private:
    void take_focus_for_a_moment();

    std::deque<ui::Answer> answers_;
    // Chosen paths; an empty path stands for a cancel.
    std::deque<QString> file_answers_;
    std::vector<Message> messages_;
    std::vector<QString> open_file_filters_;
    std::vector<std::pair<QString, std::function<void()>>> actions_when_shown_;
    bool take_focus_ = false;
};

}  // namespace inspection::test_support
