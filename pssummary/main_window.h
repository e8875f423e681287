#pragma once

#include <QMainWindow>
#include <memory>

#include "common/ui/clock.h"
#include "common/ui/dialogs.h"
#include "pssummary/commands.h"
#include "pssummary/main_menu.h"
#include "pssummary/query_panel.h"
#include "pssummary/record_panel.h"
#include "pssummary/window_panels.h"

namespace inspection::pssummary {

// The one window of pssummary: the record panel, the query panel, the welcome and import panels
// and the menu bar.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(const QString& program_dir, ui::Dialogs& dialogs, ui::Clock& clock,
               QWidget* parent = nullptr);
    ~MainWindow() override;

private:
    // Reminds the user to save, then ends the program.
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

}  // namespace inspection::pssummary
