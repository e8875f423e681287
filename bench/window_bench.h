#pragma once

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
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

// Chooses the menu item of the window, then takes the events until the season window of that
// name shows; the window is closed untimed between runs, so that each run opens it anew. A run
// that shows no window, or a message box, did not measure the opening.
inline void time_opening(benchmark::State& state, QWidget& window, const QString& item,
                         const CountingDialogs& dialogs) {
    for (auto _ : state) {
        trigger(window, item);
        QApplication::processEvents();
        QWidget* shown = window.findChild<QWidget*>(item, Qt::FindDirectChildrenOnly);
        if (!shown || !shown->isVisible() || dialogs.shown > 0) {
            state.SkipWithError("the window did not show");
            return;
        }
        state.PauseTiming();
        delete shown;
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

}  // namespace inspection::bench
