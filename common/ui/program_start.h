#pragma once

#include <QApplication>
#include <optional>

#include "common/console/regular_expressions.h"
#include "common/record/program_home.h"
#include "common/ui/chinese_locale.h"
#include "common/ui/dialogs.h"
#include "common/ui/qt_dialogs.h"
#include "common/ui/system_clock.h"
#include "common/ui/window_lock.h"

namespace inspection::ui {

// The program directory chosen by the command line (see choose_program_home), laid out when
// chosen by --dir or --per-user; nothing, after the reason was shown in a message box and on
// standard error, when it cannot be used.
std::optional<QString> prepare_program_dir(const QStringList& arguments, const ProgramFiles& files,
                                           Dialogs& dialogs);

// The exit code when the command line asks for the help, the version or is wrong, after the
// answer was written; nothing when the program is to start.
std::optional<int> answer_before_window(int argc, char* argv[], const QString& program,
                                        const QString& title);

// Names the application to the desktop as its menu entry qinglan-<program> (window class,
// application id) and gives its windows the entry's icon: the installed theme's, else the one
// built into the program.
void present_to_desktop(const QString& program);

// Whether several windows of a program may work on one program directory at once.
enum class DirSharing { shared, one_window };

// Tells a start that found the window lock of dir held: in a message box and on standard
// error, after asking the running window to come to the front.
void refuse_second_window(const QString& program, const QString& title, const QString& dir,
                          Dialogs& dialogs);

// Runs a program: its command line answered first, then the application in Chinese, the real
// dialogs and clock, and the program's one window over its program directory, until the
// window's event loop ends. Exit code 1 when the program directory cannot be used (for a
// one_window program also when its window is open on the directory already), 2 for a wrong
// command line.
template <typename MainWindow>
int run_program(int argc, char* argv[], const ProgramFiles& files, const QString& title,
                DirSharing sharing = DirSharing::shared) {
    choose_regular_expression_engine();
    if (const std::optional<int> answered =
            answer_before_window(argc, argv, files.program, title)) {
        return *answered;
    }
    QApplication app(argc, argv);
    present_to_desktop(files.program);
    use_chinese_locale(app);
    QtDialogs dialogs;
    const std::optional<QString> dir = prepare_program_dir(app.arguments(), files, dialogs);
    if (!dir) return 1;
    std::optional<WindowLock> lock;
    if (sharing == DirSharing::one_window) {
        lock.emplace(files.program, *dir);
        if (lock->held_elsewhere()) {
            refuse_second_window(files.program, title, *dir, dialogs);
            return 1;
        }
    }
    SystemClock clock;
    MainWindow window(*dir, dialogs, clock);
    dialogs.set_parent(&window);
    if (lock) lock->on_front_asked([&window] { bring_to_front(window); });
    window.show();
    return app.exec();
}

}  // namespace inspection::ui
