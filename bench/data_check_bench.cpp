// 数据检查 in kgsummary on a 10,000-record summary where every record breaks a rule and every
// third two: from the menu item to the window shown, a change of the district filter, and the
// check again after the summary changed. Goals: shown in under 500 ms, a filter change in under
// 50 ms. Runs offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>

#include "bench/shown_kgsummary.h"
#include "support/sound_records.h"

namespace inspection {
namespace {

using bench::trigger;

constexpr int summary_size = 10000;

// A kindergarten of the summary: too many girls in each, a district outside the form's list in
// every third; the districts of the form's list in turn otherwise.
QStringList broken_kindergarten(int number) {
    test_support::Record record =
        test_support::sound_kindergarten(QStringLiteral("青岚市第%1幼儿园").arg(number),
                                         QStringLiteral("3702%1").arg(number, 5, 10, QChar('0')));
    test_support::field(record, kindergarten::girls) = QStringLiteral("91");
    const QStringList districts = {QStringLiteral("甲区"), QStringLiteral("乙区"),
                                   QStringLiteral("丙区"), QStringLiteral("丁区")};
    test_support::field(record, kindergarten::district) =
        number % 3 == 0 ? QStringLiteral("外区") : districts[number % districts.size()];
    return record;
}

// The program directory, made once.
QString program_dir() {
    static const bench::KgsummaryDir dir(summary_size, broken_kindergarten);
    return dir.path();
}

struct Program : bench::ShownKgsummary {
    Program() : ShownKgsummary(program_dir()) {}
    QWidget* check_window() { return season_window(QStringLiteral("数据检查")); }
};

void open_data_check(benchmark::State& state) {
    Program program;
    bench::time_opening(state, program.window, QStringLiteral("数据检查"), program.dialogs);
}
BENCHMARK(open_data_check)->Unit(benchmark::kMillisecond);

// Alternately one district and all districts: a third of the findings, then all of them.
void change_the_district_filter(benchmark::State& state) {
    Program program;
    trigger(program.window, QStringLiteral("数据检查"));
    QApplication::processEvents();
    auto* districts = program.check_window()->findChild<QComboBox*>(QStringLiteral("区县筛选"));
    int step = 0;
    for (auto _ : state) {
        districts->setCurrentIndex(++step % 2 == 0 ? 0 : 2);
        QApplication::processEvents();
    }
}
BENCHMARK(change_the_district_filter)->Unit(benchmark::kMillisecond);

// The menu item again: the open window checks the summary again, as after a verdict or an import.
void check_again(benchmark::State& state) {
    Program program;
    trigger(program.window, QStringLiteral("数据检查"));
    QApplication::processEvents();
    for (auto _ : state) {
        trigger(program.window, QStringLiteral("数据检查"));
        QApplication::processEvents();
    }
}
BENCHMARK(check_again)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace inspection
