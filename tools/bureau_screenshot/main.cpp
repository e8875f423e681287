// Takes the pictures of a bureau program for the user guide:
//   bureau_screenshot kgsummary|pssummary RECORD_PANEL.png QUERY_PANEL.png
// Lays out a program directory whose summary file holds an example kindergarten or class, shows
// it with 浏览数据, then opens the query panel over it. Run it under Xvfb (xvfb-run -a).
#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <QTextStream>
#include <memory>

#include "common/console/regular_expressions.h"
#include "common/ui/chinese_locale.h"
#include "common/ui/qt_dialogs.h"
#include "common/ui/system_clock.h"
#include "kgsummary/main_window.h"
#include "pssummary/main_window.h"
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
    inspection::choose_regular_expression_engine();
    QApplication app(argc, argv);
    inspection::ui::use_chinese_locale(app);
    QTextStream err(stderr);
    const QString program = argc == 4 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (program != QLatin1String("kgsummary") && program != QLatin1String("pssummary")) {
        err << "usage: bureau_screenshot kgsummary|pssummary RECORD_PANEL.png QUERY_PANEL.png\n";
        return 2;
    }
    const bool kindergartens = program == QLatin1String("kgsummary");
    QTemporaryDir dir;
    if (!dir.isValid() || !inspection::screenshots::lay_out_example_program_dir(
                              dir.path(), kindergartens ? inspection::screenshots::example_record
                                                        : inspection::screenshots::example_class)) {
        err << "cannot lay out a program directory\n";
        return 1;
    }
    inspection::ui::QtDialogs dialogs;
    inspection::ui::SystemClock clock;
    std::unique_ptr<QWidget> window;
    if (kindergartens) {
        window = std::make_unique<inspection::kgsummary::MainWindow>(dir.path(), dialogs, clock);
    } else {
        window = std::make_unique<inspection::pssummary::MainWindow>(dir.path(), dialogs, clock);
    }
    dialogs.set_parent(window.get());
    window->show();
    for (int i = 2; i <= 3; ++i) {
        choose(*window, i == 2 ? QStringLiteral("浏览数据") : QStringLiteral("查询数据"));
        if (!window->grab().save(QString::fromLocal8Bit(argv[i]))) {
            err << "cannot write " << argv[i] << "\n";
            return 1;
        }
    }
    return 0;
}
