#pragma once

#include <QApplication>
#include <optional>

#include "common/record/program_home.h"
#include "common/ui/chinese_locale.h"
#include "common/ui/dialogs.h"
#include "common/ui/qt_dialogs.h"
#include "common/ui/system_clock.h"

namespace inspection::ui {

// The program directory chosen by the command line (see choose_program_home), laid out when
// chosen by --dir or --per-user; nothing, after the reason was shown in a message box and on
// standard error, when it cannot be used.
std::optional<QString> prepare_program_dir(const QStringList& arguments, const ProgramFiles& files,
                                           Dialogs& dialogs);

// Runs a program: the application in Chinese, the real dialogs and clock, and the program's one
// window over its program directory, until the window's event loop ends. Exit code 1 when the
// program directory cannot be used.
template <typename MainWindow>
int run_program(int argc, char* argv[], const ProgramFiles& files) {
    QApplication app(argc, argv);
    use_chinese_locale(app);
    QtDialogs dialogs;
    const std::optional<QString> dir = prepare_program_dir(app.arguments(), files, dialogs);
    if (!dir) return 1;
    SystemClock clock;
    MainWindow window(*dir, dialogs, clock);
    dialogs.set_parent(&window);
    window.show();
    return app.exec();
}

}  // namespace inspection::ui
