// 上报情况 and 年度对比 in the bureau windows on a summary of 10,000 kindergartens or preschool
// classes and an archive of as many, 500 of them other records than this year's: the time from
// the menu item to its window shown, both lists read and compared. The goal is under 0.5 s. And
// 生成报告… on the same season, to set beside bureautool report.
// Runs offscreen; the argument is the program (0 kgsummary, 1 pssummary).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "bench/record_filling.h"
#include "bench/window_bench.h"
#include "common/bureau/bureau_program.h"
#include "common/ui/system_clock.h"
#include "kgsummary/main_window.h"
#include "pssummary/main_window.h"

namespace inspection {
namespace {

constexpr int summary_size = 10000;

// Counts the message boxes but answers No to the report's offer to open it, which is not one:
// a run of a window that shows a message box did not show the window it measures. The report is
// asked for with last year's comparison, saved where report names.
class SeasonDialogs : public bench::CountingDialogs {
public:
    ui::Answer message(const QString& text, const QString& title, ui::Buttons buttons) override {
        if (buttons == ui::Buttons::yes_no) return ui::Answer::no;
        return CountingDialogs::message(text, title, buttons);
    }
    std::optional<bool> confirm_with_option(const QString&, const QString&, const QString&,
                                            bool) override {
        return true;
    }
    std::optional<QString> save_file(const QString&, const QString&, const QStringList&) override {
        return report;
    }
    QString report;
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
    // Last year's archive, whatever the year the benchmark runs in.
    const QString archive = QStringLiteral("%1年汇总.edb").arg(QDate::currentDate().year() - 1);
    const auto record = [&](int number) { return bench::summary_like_record(program, number); };
    if (!QDir().mkpath(layout.data_dir()) || !QDir().mkpath(layout.archive_dir()) ||
        !bench::fill_record_file(layout, layout.base_record_file(), 1, summary_size, record) ||
        !bench::fill_record_file(layout, layout.in_archive_dir(archive), 501, summary_size,
                                 record)) {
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

void open_season_window(benchmark::State& state, const QString& item) {
    SeasonDialogs dialogs;
    ui::SystemClock clock;
    std::unique_ptr<QMainWindow> window = make_window(state, dialogs, clock);
    window->show();
    QApplication::processEvents();
    bench::time_opening(state, *window, item, dialogs);
}

void report_status(benchmark::State& state) {
    open_season_window(state, QStringLiteral("上报情况"));
}
BENCHMARK(report_status)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void year_comparison(benchmark::State& state) {
    open_season_window(state, QStringLiteral("年度对比"));
}
BENCHMARK(year_comparison)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 生成报告… with last year's comparison, from the menu item to the PDF written.
void generate_report(benchmark::State& state) {
    SeasonDialogs dialogs;
    ui::SystemClock clock;
    std::unique_ptr<QMainWindow> window = make_window(state, dialogs, clock);
    const QTemporaryDir reports;
    dialogs.report = reports.filePath(QStringLiteral("报告.pdf"));
    window->show();
    QApplication::processEvents();
    for (auto _ : state) {
        bench::trigger(*window, QStringLiteral("生成报告…"));
        if (!QFile::exists(dialogs.report) || dialogs.shown > 0) {
            state.SkipWithError("no report written");
            return;
        }
        state.PauseTiming();
        QFile::remove(dialogs.report);
        state.ResumeTiming();
    }
}
BENCHMARK(generate_report)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace inspection
