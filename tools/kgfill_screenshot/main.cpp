// Takes the picture of the entry panel for the user guide: kgfill_screenshot OUTPUT.png
// Lays out a program directory in a temporary directory, saves an example record into it,
// chooses 数据填报 and saves the window as shown. Run it under Xvfb (xvfb-run -a).
#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include "common/ui/chinese_locale.h"
#include "common/ui/qt_dialogs.h"
#include "common/ui/system_clock.h"
#include "kgfill/main_window.h"
#include "tools/screenshot_support/example_record.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    inspection::ui::use_chinese_locale(app);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: kgfill_screenshot OUTPUT.png\n";
        return 2;
    }
    QTemporaryDir dir;
    if (!dir.isValid() || !inspection::screenshots::lay_out_example_program_dir(dir.path())) {
        err << "cannot lay out a program directory\n";
        return 1;
    }
    inspection::ui::QtDialogs dialogs;
    inspection::ui::SystemClock clock;
    inspection::kgfill::MainWindow window(dir.path(), dialogs, clock);
    dialogs.set_parent(&window);
    window.show();
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->text() == QStringLiteral("数据填报")) action->trigger();
    }
    QApplication::processEvents();
    if (!window.grab().save(QString::fromLocal8Bit(argv[1]))) {
        err << "cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
