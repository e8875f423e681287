#pragma once

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>
#include <functional>

#include "bench/record_filling.h"
#include "bench/window_bench.h"
#include "common/record/kindergarten_fields.h"
#include "common/record/program_layout.h"
#include "common/ui/system_clock.h"
#include "kgsummary/main_window.h"

// kgsummary over a summary of many kindergartens, for the benchmarks of its season windows.
namespace inspection::bench {

// A kgsummary program directory, its 数据 made, whose summary holds the kindergartens 1 to count
// as record makes them; the run stops when it cannot be laid out.
class KgsummaryDir {
public:
    KgsummaryDir(int count, const std::function<QStringList(int number)>& record) {
        const ProgramLayout layout(dir_.path(), kindergarten_field_count);
        if (!QDir(dir_.path()).mkdir(data_dir_name.toString()) ||
            !fill_record_file(layout, layout.base_record_file(), 1, count, record)) {
            std::abort();
        }
    }
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

// kgsummary over a program directory, shown, its message boxes counted.
struct ShownKgsummary {
    CountingDialogs dialogs;
    ui::SystemClock clock;
    kgsummary::MainWindow window;

    explicit ShownKgsummary(const QString& dir) : window(dir, dialogs, clock) {
        window.show();
        QApplication::processEvents();
    }
    // The season window of that name, when it is open.
    QWidget* season_window(const QString& name) {
        return window.findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    }
};

}  // namespace inspection::bench
