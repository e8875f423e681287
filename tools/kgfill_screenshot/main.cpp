// Takes the picture of the entry panel for the user guide: kgfill_screenshot OUTPUT.png
// Lays out a program directory in a temporary directory, saves an example record into it,
// chooses 数据填报 and saves the window as shown. Run it under Xvfb (xvfb-run -a).
#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include "common/files/program_dir.h"
#include "common/recordfile/record_engine.h"
#include "common/settings/record_password.h"
#include "common/ui/chinese_locale.h"
#include "common/ui/qt_dialogs.h"
#include "common/ui/system_clock.h"
#include "kgfill/main_window.h"
#include "common/record/kindergarten_fields.h"

namespace {

using inspection::kindergarten_field_count;

// An example kindergarten, field by field from m1.
const QStringList example_record{QStringLiteral("甲区"),
                                 QStringLiteral("青岚市实验幼儿园"),
                                 QStringLiteral("370200001"),
                                 QStringLiteral("1998年9月1日"),
                                 QStringLiteral("教民137020070000123号"),
                                 QString(),
                                 QString(),
                                 QString(),
                                 QString(),
                                 QString(),
                                 QString(),
                                 QStringLiteral("1"),
                                 QString(),
                                 QString(),
                                 QString(),
                                 QStringLiteral("1"),
                                 QString(),
                                 QString(),
                                 QString(),
                                 QString(),
                                 QStringLiteral("6800"),
                                 QStringLiteral("4200"),
                                 QStringLiteral("2500"),
                                 QStringLiteral("360"),
                                 QStringLiteral("120"),
                                 QStringLiteral("125"),
                                 QStringLiteral("115"),
                                 QStringLiteral("172"),
                                 QStringLiteral("300"),
                                 QStringLiteral("45"),
                                 QStringLiteral("12"),
                                 QStringLiteral("2"),
                                 QStringLiteral("52"),
                                 QStringLiteral("30"),
                                 QStringLiteral("26"),
                                 QStringLiteral("24"),
                                 QStringLiteral("14"),
                                 QStringLiteral("12"),
                                 QStringLiteral("2"),
                                 QStringLiteral("2"),
                                 QStringLiteral("10"),
                                 QStringLiteral("4"),
                                 QStringLiteral("青价费〔2020〕12号"),
                                 QStringLiteral("680"),
                                 QStringLiteral("12"),
                                 QStringLiteral("150"),
                                 QStringLiteral("青岚市甲区海滨路18号"),
                                 QStringLiteral("王丽华"),
                                 QStringLiteral("0532-86000000"),
                                 QString()};

bool lay_out_program_dir(const QString& dir) {
    const QString password = inspection::record_password(dir);
    const QString path = inspection::path_in(dir, QStringLiteral("基础库.edb"));
    if (!inspection::create_record_file(path, password, kindergarten_field_count)) return false;
    inspection::RecordEngine engine;
    if (engine.open_record_file(path, QString(), password, kindergarten_field_count) !=
        inspection::OpenError::none) {
        return false;
    }
    if (!engine.append_blank_record()) return false;
    for (int n = 1; n <= kindergarten_field_count; ++n) {
        if (!engine.write_field(n, example_record[n - 1])) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    inspection::ui::use_chinese_locale(app);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: kgfill_screenshot OUTPUT.png\n";
        return 2;
    }
    QTemporaryDir dir;
    if (!dir.isValid() || !lay_out_program_dir(dir.path())) {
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
