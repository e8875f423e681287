// Takes the pictures of kgsummary for the user guide:
//   kgsummary_screenshot RECORD_PANEL.png QUERY_PANEL.png
// Lays out a program directory whose summary file holds an example kindergarten, shows it with
// 浏览数据, then opens the query panel over it. Run it under Xvfb (xvfb-run -a).
#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include "common/ui/chinese_locale.h"
#include "common/ui/qt_dialogs.h"
#include "common/ui/system_clock.h"
#include "kgsummary/main_window.h"
#include "tools/screenshot_support/example_record.h"

namespace {

void choose(QWidget& window, const QString& item) {
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->text() == item) action->trigger();
    }
    QApplication::processEvents();
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    inspection::ui::use_chinese_locale(app);
    QTextStream err(stderr);
    if (argc != 3) {
        err << "usage: kgsummary_screenshot RECORD_PANEL.png QUERY_PANEL.png\n";
        return 2;
    }
    QTemporaryDir dir;
    if (!dir.isValid() || !inspection::screenshots::lay_out_example_program_dir(dir.path())) {
        err << "cannot lay out a program directory\n";
        return 1;
    }
    inspection::ui::QtDialogs dialogs;
    inspection::ui::SystemClock clock;
    inspection::kgsummary::MainWindow window(dir.path(), dialogs, clock);
    dialogs.set_parent(&window);
    window.show();
    for (int i = 1; i <= 2; ++i) {
        choose(window, i == 1 ? QStringLiteral("浏览数据") : QStringLiteral("查询数据"));
        if (!window.grab().save(QString::fromLocal8Bit(argv[i]))) {
            err << "cannot write " << argv[i] << "\n";
            return 1;
        }
    }
    return 0;
}
