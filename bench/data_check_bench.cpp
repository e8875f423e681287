// 数据检查 in kgsummary on a 10,000-record summary where every record breaks a rule and every
// third two: from the menu item to the window shown, a change of the district filter, and the
// check again after the summary changed. Goals: shown in under 500 ms, a filter change in under
// 50 ms. Runs offscreen.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "bench/record_filling.h"
#include "bench/window_bench.h"
#include "common/record/kindergarten_fields.h"
#include "common/record/program_layout.h"
#include "common/ui/system_clock.h"
#include "kgsummary/main_window.h"
#include "support/sound_records.h"

namespace inspection {
namespace {

using bench::CountingDialogs;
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
    static QTemporaryDir dir;
    static const bool made = [] {
        const ProgramLayout layout(dir.path(), kindergarten_field_count);
        return QDir(dir.path()).mkdir(data_dir_name.toString()) &&
               bench::fill_record_file(layout, layout.base_record_file(), 1, summary_size,
                                       broken_kindergarten);
    }();
    if (!made) std::abort();
    return dir.path();
}

QWidget* check_window(QWidget& window) {
    return window.findChild<QWidget*>(QStringLiteral("数据检查"));
}

struct Program {
    CountingDialogs dialogs;
    ui::SystemClock clock;
    kgsummary::MainWindow window{program_dir(), dialogs, clock};
    Program() {
        window.show();
        QApplication::processEvents();
    }
};

void open_data_check(benchmark::State& state) {
    Program program;
    for (auto _ : state) {
        trigger(program.window, QStringLiteral("数据检查"));
        QApplication::processEvents();
        state.PauseTiming();
        QWidget* shown = check_window(program.window);
        if (!shown || !shown->isVisible()) state.SkipWithError("no window shown");
        delete shown;
        state.ResumeTiming();
    }
    if (program.dialogs.shown) state.SkipWithError("a message box showed");
}
BENCHMARK(open_data_check)->Unit(benchmark::kMillisecond);

// Alternately one district and all districts: a third of the findings, then all of them.
void change_the_district_filter(benchmark::State& state) {
    Program program;
    trigger(program.window, QStringLiteral("数据检查"));
    QApplication::processEvents();
    auto* districts =
        check_window(program.window)->findChild<QComboBox*>(QStringLiteral("区县筛选"));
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
