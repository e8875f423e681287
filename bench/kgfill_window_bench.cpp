// The kgfill window: building and showing it, bringing a record into its form, and 填报检查. The
// goal is a shown window in under 150 ms.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "bench/window_bench.h"
#include "common/files/program_dir.h"
#include "common/record/kindergarten_fields.h"
#include "common/record/program_layout.h"
#include "common/recordfile/record_engine.h"
#include "common/settings/record_password.h"
#include "common/ui/system_clock.h"
#include "kgfill/main_window.h"

namespace {

using inspection::kindergarten_field_count;
using inspection::bench::CountingDialogs;
using inspection::bench::trigger;

// A program directory whose local record file holds one full record.
class ProgramDir {
public:
    ProgramDir() {
        const QString password = inspection::record_password(dir_.path());
        const QString path =
            inspection::ProgramLayout(dir_.path(), kindergarten_field_count).base_record_file();
        inspection::create_record_file(path, password, kindergarten_field_count);
        inspection::RecordEngine engine;
        engine.open_record_file(path, QString(), password, kindergarten_field_count);
        engine.append_blank_record();
        for (int n = 1; n < kindergarten_field_count; ++n) {
            engine.write_field(n, QStringLiteral("%1").arg(n * 7));
        }
        engine.write_field(1, QStringLiteral("甲区"));
        engine.write_field(4, QStringLiteral("2015年3月8日"));
        engine.write_field(9, QStringLiteral("1"));
        engine.write_field(16, QStringLiteral("1"));
    }
    QString path() const { return dir_.path(); }
    // Copies the record into 历年数据 as the kindergarten's export of an earlier year.
    void archive_record(int year) const {
        const inspection::ProgramLayout layout(dir_.path(), kindergarten_field_count);
        QDir().mkpath(layout.archive_dir());
        QFile::copy(layout.base_record_file(),
                    layout.in_archive_dir(QStringLiteral("%1年上报数据库.edb").arg(year)));
    }

private:
    QTemporaryDir dir_;
};

void BM_BuildAndShowWindow(benchmark::State& state) {
    ProgramDir dir;
    CountingDialogs dialogs;
    inspection::ui::SystemClock clock;
    for (auto _ : state) {
        auto window = std::make_unique<inspection::kgfill::MainWindow>(dir.path(), dialogs, clock);
        window->show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.get());
    }
    if (dialogs.shown) state.SkipWithError("a message box showed");
}
BENCHMARK(BM_BuildAndShowWindow)->Unit(benchmark::kMillisecond);

// 查看数据 again: the local record file, closed after the command before, is reopened from the
// connection the engine kept of it, and the record comes into the form.
void BM_ViewData(benchmark::State& state) {
    ProgramDir dir;
    CountingDialogs dialogs;
    inspection::ui::SystemClock clock;
    inspection::kgfill::MainWindow window(dir.path(), dialogs, clock);
    window.show();
    trigger(window, QStringLiteral("查看数据"));
    for (auto _ : state) {
        trigger(window, QStringLiteral("查看数据"));
        QApplication::processEvents();
    }
    if (dialogs.shown) state.SkipWithError("a message box showed");
}
BENCHMARK(BM_ViewData)->Unit(benchmark::kMillisecond);

// From nothing to a shown record: the window built and shown, then 数据填报, which opens the
// local record file (its key derivation included) and loads its record.
void BM_StartAndFillInData(benchmark::State& state) {
    ProgramDir dir;
    CountingDialogs dialogs;
    inspection::ui::SystemClock clock;
    for (auto _ : state) {
        inspection::kgfill::MainWindow window(dir.path(), dialogs, clock);
        window.show();
        trigger(window, QStringLiteral("数据填报"));
        QApplication::processEvents();
    }
    if (dialogs.shown) state.SkipWithError("a message box showed");
}
BENCHMARK(BM_StartAndFillInData)->Unit(benchmark::kMillisecond);

// 填报检查 on a form whose record breaks rules, against last year's archive: every rule run on
// what the form shows, the archive opened and compared, the list shown. The goal is under 50 ms.
void BM_CheckFilling(benchmark::State& state) {
    ProgramDir dir;
    dir.archive_record(QDate::currentDate().year() - 1);
    CountingDialogs dialogs;
    inspection::ui::SystemClock clock;
    inspection::kgfill::MainWindow window(dir.path(), dialogs, clock);
    window.show();
    trigger(window, QStringLiteral("数据填报"));
    for (auto _ : state) {
        trigger(window, QStringLiteral("填报检查"));
        QApplication::processEvents();
    }
    if (dialogs.shown) state.SkipWithError("a message box showed");
}
BENCHMARK(BM_CheckFilling)->Unit(benchmark::kMillisecond);

}  // namespace
