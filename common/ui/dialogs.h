#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace inspection::ui {

// yes_no_default_no: Enter and Escape answer No, for a question whose Yes cannot be undone.
enum class Buttons { ok, ok_cancel, yes_no, yes_no_default_no };
enum class Answer { ok, cancel, yes, no };

// What a verdict dialog chose: the verdict item (from 0) and its date.
struct VerdictChoice {
    int item;
    QDate date;
};

// A file dialog's filter "description|pattern" as Qt writes it: "description (pattern)".
QString qt_file_filter(const QString& filter);

// Every message box and file dialog of the programs goes through this seam, so that tests can
// see and answer them. The dialogs added after the first two have the real Qt dialog as their
// default, so that every implementation of the seam keeps working without them.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A modal message box; an empty title means the box has none.
    virtual Answer message(const QString& text, const QString& title, Buttons buttons) = 0;
    // The open-file dialog; filter is "description|pattern"; nothing when cancelled.
    virtual std::optional<QString> open_file(const QString& filter) = 0;
    // The same titled title instead of the dialog's own 打开.
    virtual std::optional<QString> open_titled_file(const QString& title, const QString& filter);

    // The folder dialog with its title, showing start first (empty: where the dialog chooses);
    // nothing when cancelled.
    virtual std::optional<QString> choose_folder(const QString& title, const QString& start);
    // The save-file dialog, starting at suggested, one "description|pattern" per filter; the
    // path ends as the filter chosen asks when the user typed no ending. Nothing when cancelled.
    virtual std::optional<QString> save_file(const QString& title, const QString& suggested,
                                             const QStringList& filters);
    // A small modal dialog: text, a check box and 确定 / 取消; whether the box was checked, or
    // nothing when cancelled.
    virtual std::optional<bool> confirm_with_option(const QString& title, const QString& text,
                                                    const QString& option, bool checked);
    // A small modal dialog: the verdict items to choose one of, and a date, date at first; the
    // choice, or nothing when cancelled.
    virtual std::optional<VerdictChoice> choose_verdict(const QString& title,
                                                        const QStringList& items, QDate date);
    // Opens a file with the desktop's program for its kind; false when none took it.
    virtual bool open_with_desktop(const QString& path);

    // A message with only an OK button.
    void tell(const QString& text, const QString& title = {}) { message(text, title, Buttons::ok); }

protected:
    // The window the default dialogs stand over.
    virtual QWidget* dialog_parent() const { return nullptr; }
};

}  // namespace inspection::ui
