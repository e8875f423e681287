#pragma once

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <optional>

#include "bench/stall_meter.h"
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

// Chooses the menu item of the window from its event loop, then takes the events until the
// season window of that name shows what it read (its "reading" property is off); the window is
// closed untimed between runs, so that each run opens it anew. The counter stall_ms is the
// longest stall of the event loop meanwhile. A run that shows no window, or a message box, did
// not measure the opening.
inline void time_opening(benchmark::State& state, QWidget& window, const QString& item,
                         const CountingDialogs& dialogs) {
    double stall_ms = 0;
    for (auto _ : state) {
        const StallMeter stall;
        QTimer::singleShot(0, &window, [&] { trigger(window, item); });
        QWidget* shown = nullptr;
        const bool read = wait_until([&] {
            shown = window.findChild<QWidget*>(item, Qt::FindDirectChildrenOnly);
            return dialogs.shown > 0 ||
                   (shown && shown->isVisible() && !shown->property("reading").toBool());
        });
        stall_ms = std::max(stall_ms, stall.longest_ms());
        if (!read || !shown || dialogs.shown > 0) {
            state.SkipWithError("the window did not show");
            return;
        }
        state.PauseTiming();
        delete shown;
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["stall_ms"] = stall_ms;
}

}  // namespace inspection::bench
