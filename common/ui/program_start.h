#pragma once

#include <QApplication>

#include "common/files/program_dir.h"
#include "common/ui/chinese_locale.h"
#include "common/ui/qt_dialogs.h"
#include "common/ui/system_clock.h"

namespace inspection::ui {

// Runs a program: the application in Chinese, the real dialogs and clock, and the program's one
// window over its program directory, until the window's event loop ends.
template <typename MainWindow>
int run_program(int argc, char* argv[]) {
    QApplication app(argc, argv);
    use_chinese_locale(app);
    QtDialogs dialogs;
    SystemClock clock;
    MainWindow window(program_dir(), dialogs, clock);
    dialogs.set_parent(&window);
    window.show();
    return app.exec();
}

}  // namespace inspection::ui
