#pragma once

#include <QAction>
#include <QString>
#include <QWidget>
#include <optional>

#include "common/ui/dialogs.h"

// What the benchmarks of windows share: their dialogs and their menu items.
namespace inspection::bench {

// Answers every message box with OK and counts them; a run that shows one is not measuring the
// work it names.
class CountingDialogs : public ui::Dialogs {
public:
    ui::Answer message(const QString&, const QString&, ui::Buttons) override {
        ++shown;
        return ui::Answer::ok;
    }
    std::optional<QString> open_file(const QString&) override { return std::nullopt; }
    int shown = 0;
};

// Chooses the menu item of the window with that text.
inline void trigger(QWidget& window, const QString& item) {
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->text() == item) action->trigger();
    }
}

}  // namespace inspection::bench
