// 上报情况 and 年度对比 in the bureau windows on a summary of 10,000 kindergartens or preschool
// classes and an archive of as many, 500 of them other records than this year's: the time from
// the menu item to its window shown, both lists read and compared. The goal is under 0.5 s.
// Runs offscreen; the argument is the program (0 kgsummary, 1 pssummary).
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "bench/record_filling.h"
#include "common/bureau/bureau_program.h"
#include "common/ui/system_clock.h"
#include "kgsummary/main_window.h"
#include "pssummary/main_window.h"

namespace inspection {
namespace {

constexpr int summary_size = 10000;

// Answers every message box with OK and counts them: a run that shows one did not show the
// window it measures.
class CountingDialogs : public ui::Dialogs {
public:
    ui::Answer message(const QString&, const QString&, ui::Buttons) override {
        ++shown;
        return ui::Answer::ok;
    }
    std::optional<QString> open_file(const QString&) override { return std::nullopt; }
    int shown = 0;
};

const bureau::BureauProgram& program_of(const benchmark::State& state) {
    return state.range(0) == 0 ? bureau::kindergarten_summary() : bureau::preschool_summary();
}

// A program directory with the summary and last year's archive, made once per program.
const QString& season_of(const bureau::BureauProgram& program) {
    static std::map<int, std::pair<std::unique_ptr<QTemporaryDir>, QString>> made;
    auto& [dir, path] = made[program.kind.field_count];
    if (dir) return path;
    dir = std::make_unique<QTemporaryDir>();
    path = dir->path();
    const ProgramLayout layout(path, program.kind.field_count);
    const auto record = [&](int number) { return bench::summary_like_record(program, number); };
    if (!QDir().mkpath(layout.data_dir()) || !QDir().mkpath(layout.archive_dir()) ||
        !bench::fill_record_file(layout, layout.base_record_file(), 1, summary_size, record) ||
        !bench::fill_record_file(layout, layout.in_archive_dir(QStringLiteral("2020年汇总.edb")),
                                 501, summary_size, record)) {
        std::abort();
    }
    return path;
}

std::unique_ptr<QMainWindow> make_window(const benchmark::State& state, ui::Dialogs& dialogs,
                                         ui::Clock& clock) {
    const QString& dir = season_of(program_of(state));
    if (state.range(0) == 0) return std::make_unique<kgsummary::MainWindow>(dir, dialogs, clock);
    return std::make_unique<pssummary::MainWindow>(dir, dialogs, clock);
}

// Chooses the menu item, then takes the events until its window shows; the window is closed
// between runs, so that each run opens it anew.
void open_season_window(benchmark::State& state, const QString& item) {
    CountingDialogs dialogs;
    ui::SystemClock clock;
    std::unique_ptr<QMainWindow> window = make_window(state, dialogs, clock);
    window->show();
    QApplication::processEvents();
    QAction* action = nullptr;
    for (QAction* each : window->findChildren<QAction*>()) {
        if (each->text() == item) action = each;
    }
    for (auto _ : state) {
        action->trigger();
        QApplication::processEvents();
        auto* shown = window->findChild<QWidget*>(item, Qt::FindDirectChildrenOnly);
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

void report_status(benchmark::State& state) {
    open_season_window(state, QStringLiteral("上报情况"));
}
BENCHMARK(report_status)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void year_comparison(benchmark::State& state) {
    open_season_window(state, QStringLiteral("年度对比"));
}
BENCHMARK(year_comparison)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace inspection

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
