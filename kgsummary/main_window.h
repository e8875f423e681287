#pragma once

#include <QMainWindow>
#include <memory>

#include "common/ui/clock.h"
#include "common/ui/dialogs.h"
#include "kgsummary/commands.h"
#include "kgsummary/main_menu.h"
#include "kgsummary/query_panel.h"
#include "kgsummary/record_panel.h"
#include "kgsummary/window_panels.h"

namespace inspection::kgsummary {

// The one window of kgsummary: the record panel, the query panel, the welcome and import panels
// and the menu bar; it owns the program state and the commands and binds them to the menu and
// the buttons.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(const QString& program_dir, ui::Dialogs& dialogs, ui::Clock& clock,
               QWidget* parent = nullptr);
    ~MainWindow() override;

private:
    // Asks before ending the program; the answer No leaves everything as it was.
    void exit_system();

    // Binds the commands to the menu items and buttons they serve.
    void bind_commands();

    ui::Dialogs& dialogs_;
    std::unique_ptr<RecordPanel> record_panel_;
    std::unique_ptr<QueryPanel> query_panel_;
    std::unique_ptr<WindowPanels> panels_;
    std::unique_ptr<Commands> commands_;
    MainMenu menu_;
};

}  // namespace inspection::kgsummary
