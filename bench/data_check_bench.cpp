// 数据检查 in kgsummary on a summary of 10,000 or 65,000 kindergartens (the argument) where every
// record breaks a rule and every third two, beside last year's archive in which every record had
// fewer children: from the menu item to the findings listed, last year chosen in 对比年份, the
// check again after the summary changed, a sort and a change of each filter. The check runs on a
// worker: the counter longest_stall_ms is the longest the window's event loop was kept from
// running, whose goal is under 100 ms for each; sorting and filtering, done on the window's
// thread, are timed whole. Runs offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QTableView>
#include <algorithm>
#include <map>
#include <memory>

#include "bench/shown_kgsummary.h"
#include "bench/stall_meter.h"
#include "common/ui/season/season_work.h"
#include "support/sound_records.h"

namespace inspection {
namespace {

using bench::trigger;

const QString window_name = QStringLiteral("数据检查");

// A kindergarten of the summary: too many girls in each, a district outside the form's list in
// every third; the districts of the form's list in turn otherwise. Last year each had 30
// children, an unusual change from this year's.
QStringList broken_kindergarten(int number, bool last_year) {
    test_support::Record record =
        test_support::sound_kindergarten(QStringLiteral("青岚市第%1幼儿园").arg(number),
                                         QStringLiteral("3702%1").arg(number, 5, 10, QChar('0')));
    test_support::field(record, kindergarten::girls) = QStringLiteral("91");
    if (last_year) test_support::field(record, kindergarten::children) = QStringLiteral("30");
    const QStringList districts = {QStringLiteral("甲区"), QStringLiteral("乙区"),
                                   QStringLiteral("丙区"), QStringLiteral("丁区")};
    test_support::field(record, kindergarten::district) =
        number % 3 == 0 ? QStringLiteral("外区") : districts[number % districts.size()];
    return record;
}

// The program directory of a size, its summary and archive made once.
QString program_dir(int size) {
    static std::map<int, std::unique_ptr<bench::KgsummaryDir>> made;
    std::unique_ptr<bench::KgsummaryDir>& dir = made[size];
    if (!dir) {
        dir = std::make_unique<bench::KgsummaryDir>(
            size, [](int number) { return broken_kindergarten(number, false); });
        const ProgramLayout layout(dir->path(), kindergarten_field_count);
        if (!QDir().mkpath(layout.archive_dir()) ||
            !bench::fill_record_file(
                layout, layout.in_archive_dir(QStringLiteral("2025年汇总.edb")), 1, size,
                [](int number) { return broken_kindergarten(number, true); })) {
            std::abort();
        }
    }
    return dir->path();
}

struct Program : bench::ShownKgsummary {
    explicit Program(const benchmark::State& state)
        : ShownKgsummary(program_dir(int(state.range(0)))) {}
    QWidget* check_window() { return season_window(window_name); }
    template <typename Control>
    Control* in_window(const char* name) {
        return check_window()->findChild<Control*>(QString::fromUtf8(name));
    }

    // Whether the window shows the check last started.
    bool checked() { return check_window() && !check_window()->property("reading").toBool(); }
    void finish_check() {
        if (!bench::wait_until([this] { return checked(); })) std::abort();
    }
    void open() {
        trigger(window, window_name);
        finish_check();
    }
    // Opened, and compared with last year.
    void open_compared() {
        open();
        in_window<QComboBox>("对比年份")->setCurrentIndex(1);
        finish_check();
    }
};

// Runs act each time, then waits for the check it starts; longest_stall_ms is the longest stall
// of the event loop over every run, from act until the check arrived.
template <typename Act>
void time_checks(benchmark::State& state, Program& program, Act act) {
    double longest = 0;
    for (auto _ : state) {
        const bench::StallMeter meter;
        act();
        program.finish_check();
        longest = std::max(longest, meter.longest_ms());
    }
    state.counters["longest_stall_ms"] = longest;
    state.counters["findings"] = program.in_window<QTableView>("检查表")->model()->rowCount();
}

void open_data_check(benchmark::State& state) {
    Program program(state);
    time_checks(state, program, [&] {
        if (QWidget* open = program.check_window()) {
            state.PauseTiming();
            delete open;
            QApplication::processEvents();
            state.ResumeTiming();
        }
        trigger(program.window, window_name);
    });
}
BENCHMARK(open_data_check)->Arg(10000)->Arg(65000)->Unit(benchmark::kMillisecond);

// Alternately last year and no comparison.
void compare_with_last_year(benchmark::State& state) {
    Program program(state);
    program.open();
    auto* years = program.in_window<QComboBox>("对比年份");
    int step = 0;
    time_checks(state, program, [&] { years->setCurrentIndex(++step % 2); });
}
BENCHMARK(compare_with_last_year)->Arg(10000)->Arg(65000)->Unit(benchmark::kMillisecond);

// The summary changed, compared with last year: the open window checks it again.
void check_again(benchmark::State& state) {
    Program program(state);
    program.open_compared();
    auto* work = program.window.findChild<ui::SeasonWork*>();
    time_checks(state, program, [&] { emit work->summaryChanged(); });
}
BENCHMARK(check_again)->Arg(10000)->Arg(65000)->Unit(benchmark::kMillisecond);

// Alternately ascending and descending by 名称 (pinyin) and by 问题, compared with last year.
void sort_by(benchmark::State& state) {
    Program program(state);
    program.open_compared();
    auto* table = program.in_window<QTableView>("检查表");
    int step = 0;
    for (auto _ : state) {
        table->sortByColumn(int(state.range(1)),
                            ++step % 2 ? Qt::AscendingOrder : Qt::DescendingOrder);
        QApplication::processEvents();
    }
}
BENCHMARK(sort_by)->ArgsProduct({{65000}, {2, 5}})->Unit(benchmark::kMillisecond);

// Alternately one district (a third of the findings) and all, or one rule and all.
void change_a_filter(benchmark::State& state) {
    Program program(state);
    program.open();
    auto* filter = program.in_window<QComboBox>(state.range(1) == 0 ? "区县筛选" : "规则筛选");
    int step = 0;
    for (auto _ : state) {
        filter->setCurrentIndex(++step % 2 == 0 ? 0 : 2);
        QApplication::processEvents();
    }
}
BENCHMARK(change_a_filter)->ArgsProduct({{65000}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace inspection
