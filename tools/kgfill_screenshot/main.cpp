// Takes the pictures of kgfill for the user guide: kgfill_screenshot ENTRY.png [CHECK.png]
// Lays out a program directory in a temporary directory, saves an example record into it,
// chooses 数据填报 and saves the window as shown. With CHECK.png, the record is also kept as last
// year's archive, 幼儿总数 is typed ten times over and 填报检查 lists what it finds beside the
// form. Run it under Xvfb (xvfb-run -a).
#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>

#include "common/console/regular_expressions.h"
#include "common/record/program_layout.h"
#include "common/ui/chinese_locale.h"
#include "common/ui/qt_dialogs.h"
#include "common/ui/system_clock.h"
#include "kgfill/main_window.h"
#include "tools/screenshot_support/example_record.h"

int main(int argc, char* argv[]) {
    inspection::choose_regular_expression_engine();
    QApplication app(argc, argv);
    inspection::ui::use_chinese_locale(app);
    QTextStream err(stderr);
    if (argc != 2 && argc != 3) {
        err << "usage: kgfill_screenshot ENTRY.png [CHECK.png]\n";
        return 2;
    }
    QTemporaryDir dir;
    if (!dir.isValid() || !inspection::screenshots::lay_out_example_program_dir(dir.path())) {
        err << "cannot lay out a program directory\n";
        return 1;
    }
    const inspection::ProgramLayout layout(dir.path(), inspection::kindergarten_field_count);
    QDir().mkpath(layout.archive_dir());
    QFile::copy(layout.base_record_file(),
                layout.in_archive_dir(QStringLiteral("%1年青岚市实验幼儿园上报数据库.edb")
                                          .arg(QDate::currentDate().year() - 1)));
    inspection::ui::QtDialogs dialogs;
    inspection::ui::SystemClock clock;
    inspection::kgfill::MainWindow window(dir.path(), dialogs, clock);
    dialogs.set_parent(&window);
    window.show();
    const auto choose = [&window](const QString& item) {
        for (QAction* action : window.findChildren<QAction*>()) {
            if (action->text() == item) action->trigger();
        }
        QApplication::processEvents();
    };
    choose(QStringLiteral("数据填报"));
    if (!window.grab().save(QString::fromLocal8Bit(argv[1]))) {
        err << "cannot write " << argv[1] << "\n";
        return 1;
    }
    if (argc == 2) return 0;
    // 幼儿总数 typed with a zero too many.
    window.findChild<QLineEdit*>(QStringLiteral("编辑框4"))->setText(QStringLiteral("3600"));
    choose(QStringLiteral("填报检查"));
    auto* list = window.findChild<QWidget*>(QStringLiteral("填报检查"));
    if (!list) {
        err << "填报检查 showed no list\n";
        return 1;
    }
    const QPixmap form = window.grab();
    const QPixmap found = list->grab();
    QPixmap both(form.width() + 12 + found.width(), std::max(form.height(), found.height()));
    both.fill(Qt::white);
    QPainter painter(&both);
    painter.drawPixmap(0, 0, form);
    painter.drawPixmap(form.width() + 12, 0, found);
    painter.end();
    if (!both.save(QString::fromLocal8Bit(argv[2]))) {
        err << "cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
