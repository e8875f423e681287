// 总览 in kgsummary on a 65,000-record summary: from the menu item to the window shown, a sort by
// name (pinyin) and by children, a keystroke of the text filter, and scrolling; the summary read
// again after a change, and 设定年检结果… for every row, each measured by the longest time the
// event loop could not run (stall_ms, the longest single turn of the loop) beside the time until
// it was done (done_ms). Goals: shown in under 300 ms, a sort in under 200 ms, a keystroke in
// under 50 ms; a stall of the refresh and of the verdict under 100 ms. Runs offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <functional>

#include "bench/process_usage.h"
#include "bench/shown_kgsummary.h"
#include "common/ui/season/season_work.h"
#include "support/sound_records.h"

namespace inspection {
namespace {

using bench::trigger;

constexpr int summary_size = 65000;

// Kindergartens with Chinese names in many orders and children from 30 to 530.
QStringList kindergarten(int number) {
    static const QStringList places = {"阳光", "北辰", "东方", "海滨", "浮山", "湛山", "八大关"};
    test_support::Record record = test_support::sound_kindergarten(
        QStringLiteral("青岚市%1第%2幼儿园").arg(places[number % places.size()]).arg(number),
        QStringLiteral("3702%1").arg(number, 5, 10, QChar('0')));
    test_support::field(record, kindergarten::children) = QString::number(30 + number * 7 % 500);
    return record;
}

QString program_dir() {
    static const bench::KgsummaryDir dir(summary_size, kindergarten);
    return dir.path();
}

// 总览 reads or writes on a worker.
bool working(const QWidget& overview) {
    return overview.property("reading").toBool() || overview.property("writing").toBool() ||
           QThreadPool::globalInstance()->activeThreadCount() > 0;
}

// Takes the events until done says so: the longest turn of the event loop meanwhile.
double longest_turn_ms(const std::function<bool()>& done) {
    double longest = 0;
    QElapsedTimer turn;
    do {
        turn.start();
        QApplication::processEvents();
        longest = std::max(longest, double(turn.nsecsElapsed()) / 1e6);
        QThread::msleep(1);
    } while (!done());
    return longest;
}

struct Program : bench::ShownKgsummary {
    Program() : ShownKgsummary(program_dir()) {}
    QWidget* overview() { return season_window(QStringLiteral("总览")); }
    QTableView* table() { return overview()->findChild<QTableView*>(QStringLiteral("总览表")); }
    // 总览 opened and its summary read.
    void open_and_read() {
        trigger(window, QStringLiteral("总览"));
        longest_turn_ms([this] { return !working(*overview()); });
    }
};

// Every action that counts its stall: the longest turn of the event loop, and until done; the
// process's peak memory so far.
void count_stall(benchmark::State& state, double stall_ms, const QElapsedTimer& since) {
    state.counters["stall_ms"] = std::max(stall_ms, state.counters["stall_ms"].value);
    state.counters["done_ms"] = double(since.nsecsElapsed()) / 1e6;
    state.counters["peak_mib"] = double(bench::peak_memory_kib()) / 1024;
}

void open_overview(benchmark::State& state) {
    Program program;
    bench::time_opening(state, program.window, QStringLiteral("总览"), program.dialogs);
}
BENCHMARK(open_overview)->Unit(benchmark::kMillisecond);

// Alternately ascending and descending by a column: 2 is 名称, 5 幼儿总数.
void sort_by(benchmark::State& state) {
    Program program;
    program.open_and_read();
    QTableView* table = program.table();
    int step = 0;
    for (auto _ : state) {
        table->sortByColumn(int(state.range(0)),
                            ++step % 2 ? Qt::AscendingOrder : Qt::DescendingOrder);
        QApplication::processEvents();
    }
}
BENCHMARK(sort_by)->Arg(2)->Arg(5)->Unit(benchmark::kMillisecond);

// One keystroke of the filter on the sorted table: "阳光" typed, then taken back.
void filter_keystroke(benchmark::State& state) {
    Program program;
    program.open_and_read();
    program.table()->sortByColumn(2, Qt::AscendingOrder);
    auto* text = program.overview()->findChild<QLineEdit*>(QStringLiteral("筛选"));
    int step = 0;
    for (auto _ : state) {
        text->setText(++step % 2 ? QStringLiteral("阳") : QString());
        QApplication::processEvents();
    }
}
BENCHMARK(filter_keystroke)->Unit(benchmark::kMillisecond);

// A page down anywhere in the table costs the same.
void scroll_a_page(benchmark::State& state) {
    Program program;
    program.open_and_read();
    QScrollBar* bar = program.table()->verticalScrollBar();
    bar->setValue(int(bar->maximum() * state.range(0) / 100));
    int step = 0;
    for (auto _ : state) {
        bar->triggerAction(++step % 2 ? QAbstractSlider::SliderPageStepAdd
                                      : QAbstractSlider::SliderPageStepSub);
        QApplication::processEvents();
    }
}
BENCHMARK(scroll_a_page)->Arg(0)->Arg(50)->Arg(99)->Unit(benchmark::kMillisecond);

// The summary changed (by an import, say): read again until shown.
void refresh_after_a_change(benchmark::State& state) {
    Program program;
    program.open_and_read();
    auto* work = program.window.findChild<ui::SeasonWork*>();
    for (auto _ : state) {
        QElapsedTimer since;
        since.start();
        work->summary_changed();
        const double call_ms = double(since.nsecsElapsed()) / 1e6;
        const double stall = longest_turn_ms([&] { return !working(*program.overview()); });
        count_stall(state, std::max(call_ms, stall), since);
    }
}
BENCHMARK(refresh_after_a_change)->Unit(benchmark::kMillisecond)->Iterations(3);

// Answers 合格 today for the verdict and Yes to its question.
struct VerdictDialogs : bench::CountingDialogs {
    ui::Answer message(const QString& text, const QString& title, ui::Buttons buttons) override {
        if (buttons == ui::Buttons::yes_no_default_no) return ui::Answer::yes;
        return CountingDialogs::message(text, title, buttons);
    }
    std::optional<ui::VerdictChoice> choose_verdict(const QString&, const QStringList&,
                                                    QDate date) override {
        return ui::VerdictChoice{.item = 0, .date = date};
    }
};

// 设定年检结果… for every row, from the click until the outcome is told; the selection of every
// row is untimed. The summary is a copy of its own: the verdicts change it.
void verdict_for_every_row(benchmark::State& state) {
    const bench::KgsummaryDir dir(summary_size, kindergarten);
    VerdictDialogs dialogs;
    ui::SystemClock clock;
    kgsummary::MainWindow window(dir.path(), dialogs, clock);
    window.show();
    trigger(window, QStringLiteral("总览"));
    const auto overview = [&] { return window.findChild<QWidget*>(QStringLiteral("总览")); };
    longest_turn_ms([&] { return !working(*overview()); });
    auto* table = overview()->findChild<QTableView*>(QStringLiteral("总览表"));
    auto* button = overview()->findChild<QPushButton*>(QStringLiteral("设定年检结果…"));
    for (auto _ : state) {
        table->selectAll();
        QApplication::processEvents();
        const int told = dialogs.shown;
        QElapsedTimer since;
        since.start();
        button->click();
        const double click_ms = double(since.nsecsElapsed()) / 1e6;
        const double stall =
            longest_turn_ms([&] { return !working(*overview()) && dialogs.shown > told; });
        count_stall(state, std::max(click_ms, stall), since);
    }
}
BENCHMARK(verdict_for_every_row)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace inspection
