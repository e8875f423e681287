// 总览 in kgsummary on a 65,000-record summary: from the menu item to the window shown, a sort by
// name (pinyin) and by children, a keystroke of the text filter, and scrolling. Goals: shown in
// under 300 ms, a sort in under 200 ms, a keystroke in under 50 ms. Runs offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>

#include "bench/shown_kgsummary.h"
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

struct Program : bench::ShownKgsummary {
    Program() : ShownKgsummary(program_dir()) {}
    QWidget* overview() { return season_window(QStringLiteral("总览")); }
    QTableView* table() { return overview()->findChild<QTableView*>(QStringLiteral("总览表")); }
};

void open_overview(benchmark::State& state) {
    Program program;
    bench::time_opening(state, program.window, QStringLiteral("总览"), program.dialogs);
}
BENCHMARK(open_overview)->Unit(benchmark::kMillisecond);

// Alternately ascending and descending by a column: 2 is 名称, 5 幼儿总数.
void sort_by(benchmark::State& state) {
    Program program;
    trigger(program.window, QStringLiteral("总览"));
    QApplication::processEvents();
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
    trigger(program.window, QStringLiteral("总览"));
    QApplication::processEvents();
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
    trigger(program.window, QStringLiteral("总览"));
    QApplication::processEvents();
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

}  // namespace
}  // namespace inspection
