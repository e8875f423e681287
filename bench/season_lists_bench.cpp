// 上报情况 and 年度对比 in the bureau windows on a summary of 10,000 or 65,000 kindergartens or
// preschool classes and an archive of as many, 500 of them other records than this year's: the
// time from the menu item to its window filled, both lists read and compared, and the longest
// stall of the main window's event loop meanwhile (the goal: none over 100 ms). And 生成报告… on
// the same season, to set beside bureautool report, with its stall. And a list of as many rows
// sorted by two of its columns. Runs offscreen; the arguments
// are the program (0 kgsummary, 1 pssummary) and the summary's size. The peak memory of a window
// is that of a run of its benchmark alone (--benchmark_filter), printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <memory>

#include "bench/record_filling.h"
#include "bench/window_bench.h"
#include "common/bureau/bureau_program.h"
#include "common/ui/season/result_table_model.h"
#include "common/ui/system_clock.h"
#include "kgsummary/main_window.h"
#include "pssummary/main_window.h"

namespace inspection {
namespace {

// Counts the message boxes but answers No to the report's offer to open it, which is not one:
// a run of a window that shows a message box did not show the window it measures. The report is
// asked for with last year's comparison, saved where report names.
class SeasonDialogs : public bench::CountingDialogs {
public:
    ui::Answer message(const QString& text, const QString& title, ui::Buttons buttons) override {
        if (buttons == ui::Buttons::yes_no) {
            ++offered;
            return ui::Answer::no;
        }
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
    int offered = 0;  // the report written, its opening offered
};

const bureau::BureauProgram& program_of(const benchmark::State& state) {
    return state.range(0) == 0 ? bureau::kindergarten_summary() : bureau::preschool_summary();
}

// A program directory with the summary and last year's archive, made once per program and size.
const QString& season_of(const bureau::BureauProgram& program, int size) {
    static std::map<std::pair<int, int>, std::pair<std::unique_ptr<QTemporaryDir>, QString>> made;
    auto& [dir, path] = made[{program.kind.field_count, size}];
    if (dir) return path;
    dir = std::make_unique<QTemporaryDir>();
    path = dir->path();
    const ProgramLayout layout(path, program.kind.field_count);
    // Last year's archive, whatever the year the benchmark runs in.
    const QString archive = QStringLiteral("%1年汇总.edb").arg(QDate::currentDate().year() - 1);
    const auto record = [&](int number) { return bench::summary_like_record(program, number); };
    if (!QDir().mkpath(layout.data_dir()) || !QDir().mkpath(layout.archive_dir()) ||
        !bench::fill_record_file(layout, layout.base_record_file(), 1, size, record) ||
        !bench::fill_record_file(layout, layout.in_archive_dir(archive), 501, size, record)) {
        std::abort();
    }
    return path;
}

std::unique_ptr<QMainWindow> make_window(const benchmark::State& state, ui::Dialogs& dialogs,
                                         ui::Clock& clock) {
    const QString& dir = season_of(program_of(state), int(state.range(1)));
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

void season_sizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Args({0, 10000})->Args({1, 10000})->Args({0, 65000});
    // The window reads on workers: the time is the wall clock's, not the GUI thread's.
    benchmark->ArgNames({"program", "records"})->Unit(benchmark::kMillisecond)->UseRealTime();
}

void report_status(benchmark::State& state) {
    open_season_window(state, QStringLiteral("上报情况"));
}
BENCHMARK(report_status)->Apply(season_sizes);

void year_comparison(benchmark::State& state) {
    open_season_window(state, QStringLiteral("年度对比"));
}
BENCHMARK(year_comparison)->Apply(season_sizes);

// 生成报告… with last year's comparison, from the menu item to the PDF written and its opening
// offered.
void generate_report(benchmark::State& state) {
    SeasonDialogs dialogs;
    ui::SystemClock clock;
    std::unique_ptr<QMainWindow> window = make_window(state, dialogs, clock);
    const QTemporaryDir reports;
    dialogs.report = reports.filePath(QStringLiteral("报告.pdf"));
    window->show();
    QApplication::processEvents();
    double stall_ms = 0;
    for (auto _ : state) {
        const int offered = dialogs.offered;
        const bench::StallMeter stall;
        QTimer::singleShot(0, window.get(),
                           [&] { bench::trigger(*window, QStringLiteral("生成报告…")); });
        const bool made =
            bench::wait_until([&] { return dialogs.offered > offered || dialogs.shown > 0; });
        stall_ms = std::max(stall_ms, stall.longest_ms());
        if (!made || !QFile::exists(dialogs.report) || dialogs.shown > 0) {
            state.SkipWithError("no report written");
            return;
        }
        state.PauseTiming();
        QFile::remove(dialogs.report);
        state.ResumeTiming();
    }
    state.counters["stall_ms"] = stall_ms;
}
BENCHMARK(generate_report)->Apply(season_sizes);

// A list of the season's windows (年度对比's and 上报情况's 新增, 年检记录) of that many records,
// sorted by a click on 名称 and then on 编码, as the view sorts it. The goal: under 100 ms each.
void list_sorted(benchmark::State& state) {
    const bureau::BureauProgram& program = bureau::kindergarten_summary();
    analysis::ResultTable table{
        .sheet_name = QStringLiteral("新增"),
        .columns = {QStringLiteral("区县"), QStringLiteral("名称"), QStringLiteral("编码")},
        .widths = {},
        .rows = {}};
    // Not in the order of their names or codes, as a list that came from two files.
    const int size = int(state.range(0));
    for (int row = 0; row < size; ++row) {
        const QStringList record =
            bench::summary_like_record(program, int((row * 7919LL) % size) + 1);
        table.rows.push_back(
            {record[program.kind.district], record[program.kind.name], record[*program.kind.code]});
    }
    ui::ResultTableModel model;
    model.set_table(std::move(table));
    ui::ResultSortFilter sorted(&model);
    QTableView view;
    view.setModel(&sorted);
    view.setSortingEnabled(true);
    for (auto _ : state) {
        view.sortByColumn(1, Qt::AscendingOrder);
        view.sortByColumn(2, Qt::DescendingOrder);
        state.PauseTiming();
        view.sortByColumn(-1, Qt::AscendingOrder);
        state.ResumeTiming();
    }
}
BENCHMARK(list_sorted)->Arg(10000)->Arg(65000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace inspection
