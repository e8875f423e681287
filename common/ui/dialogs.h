#pragma once

#include <QString>
#include <optional>

namespace inspection::ui {

// yes_no_default_no: Enter and Escape answer No, for a question whose Yes cannot be undone.
enum class Buttons { ok, ok_cancel, yes_no, yes_no_default_no };
enum class Answer { ok, cancel, yes, no };

// Every message box and file dialog of the programs goes through this seam, so that tests can
// see and answer them.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A modal message box; an empty title means the box has none.
    virtual Answer message(const QString& text, const QString& title, Buttons buttons) = 0;
    // The open-file dialog; filter is "description|pattern"; nothing when cancelled.
    virtual std::optional<QString> open_file(const QString& filter) = 0;

    // A message with only an OK button.
    void tell(const QString& text, const QString& title = {}) { message(text, title, Buttons::ok); }
};

}  // namespace inspection::ui
