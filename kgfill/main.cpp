#include <QApplication>

#include "common/files/program_dir.h"
#include "common/ui/qt_dialogs.h"
#include "common/ui/system_clock.h"
#include "kgfill/main_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    inspection::ui::QtDialogs dialogs;
    inspection::ui::SystemClock clock;
    inspection::kgfill::MainWindow window(inspection::program_dir(), dialogs, clock);
    dialogs.set_parent(&window);
    window.show();
    return app.exec();
}
