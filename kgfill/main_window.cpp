#include "kgfill/main_window.h"

namespace inspection::kgfill {

// The window's controls and commands come with the program's own work; until then it is empty.
MainWindow::MainWindow(const QString& program_dir, ui::Dialogs& dialogs, ui::Clock& clock,
                       QWidget* parent)
    : QMainWindow(parent), program_dir_(program_dir), dialogs_(dialogs), clock_(clock) {
    setGeometry(50, 50, 782, 635);
}

}  // namespace inspection::kgfill
