#pragma once

#include <QString>
#include <QStringList>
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
    // Queues the choice of the next folder dialog: a folder, or nothing for a cancel.
    void answer_folder(std::optional<QString> folder);
    // Queues the path of the next save-file dialog, or nothing for a cancel.
    void answer_save_file(std::optional<QString> path);
    // Queues the answer of the next dialog with an option: checked or not, or nothing for 取消.
    void answer_option(std::optional<bool> checked);
    // Queues the choice of the next verdict dialog, or nothing for 取消.
    void answer_verdict(std::optional<ui::VerdictChoice> choice);
    // Whether the desktop takes the files it is asked to open (it does unless told otherwise).
    void set_desktop_opens(bool opens) { desktop_opens_ = opens; }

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
    // The titles of the open-file dialogs shown, empty for the dialog's own.
    const std::vector<QString>& open_file_titles() const { return open_file_titles_; }
    // The titles of the folder dialogs shown, and the folders they showed first.
    const std::vector<QString>& folder_titles() const { return folder_titles_; }
    const std::vector<QString>& folder_starts() const { return folder_starts_; }
    // A save-file dialog as shown: its title, the path it suggested and its filters.
    struct SaveDialog {
        QString title;
        QString suggested;
        QStringList filters;
    };
    const std::vector<SaveDialog>& save_dialogs() const { return save_dialogs_; }
    // A dialog with an option as shown: its text, the option and whether it was checked at first.
    struct OptionDialog {
        QString title;
        QString text;
        QString option;
        bool checked;
    };
    const std::vector<OptionDialog>& option_dialogs() const { return option_dialogs_; }
    // A verdict dialog as shown: its title, items and the date it offered.
    struct VerdictDialog {
        QString title;
        QStringList items;
        QDate date;
    };
    const std::vector<VerdictDialog>& verdict_dialogs() const { return verdict_dialogs_; }
    // The files the desktop was asked to open.
    const std::vector<QString>& opened_on_desktop() const { return opened_on_desktop_; }
    // Answers queued but not used yet.
    std::size_t unused_answers() const {
        return answers_.size() + file_answers_.size() + folder_answers_.size() +
               save_answers_.size() + option_answers_.size() + verdict_answers_.size();
    }

    ui::Answer message(const QString& text, const QString& title, ui::Buttons buttons) override;
    std::optional<QString> open_file(const QString& filter) override;
    std::optional<QString> open_titled_file(const QString& title, const QString& filter) override;
    std::optional<QString> choose_folder(const QString& title, const QString& start) override;
    std::optional<QString> save_file(const QString& title, const QString& suggested,
                                     const QStringList& filters) override;
    std::optional<bool> confirm_with_option(const QString& title, const QString& text,
                                            const QString& option, bool checked) override;
    std::optional<ui::VerdictChoice> choose_verdict(const QString& title, const QStringList& items,
                                                    QDate date) override;
    bool open_with_desktop(const QString& path) override;

private:
    void take_focus_for_a_moment();

    std::deque<ui::Answer> answers_;
    // Chosen paths; an empty path stands for a cancel.
    std::deque<QString> file_answers_;
    std::vector<Message> messages_;
    std::vector<QString> open_file_filters_;
    std::vector<QString> open_file_titles_;
    std::deque<std::optional<QString>> folder_answers_;
    std::deque<std::optional<QString>> save_answers_;
    std::deque<std::optional<bool>> option_answers_;
    std::vector<QString> folder_titles_;
    std::vector<QString> folder_starts_;
    std::vector<SaveDialog> save_dialogs_;
    std::vector<OptionDialog> option_dialogs_;
    std::vector<QString> opened_on_desktop_;
    std::deque<std::optional<ui::VerdictChoice>> verdict_answers_;
    std::vector<VerdictDialog> verdict_dialogs_;
    bool desktop_opens_ = true;
    std::vector<std::pair<QString, std::function<void()>>> actions_when_shown_;
    bool take_focus_ = false;
};

}  // namespace inspection::test_support
