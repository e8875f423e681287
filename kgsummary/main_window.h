#pragma once

#include <QMainWindow>
#include <memory>

#include "common/ui/clock.h"
#include "common/ui/dialogs.h"
#include "kgsummary/main_menu.h"
#include "kgsummary/query_panel.h"
#include "kgsummary/record_panel.h"
#include "kgsummary/window_panels.h"

namespace inspection::kgsummary {

// The one window of kgsummary: the record panel, the query panel, the welcome and import panels
// and the menu bar, in their start state.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(const QString& program_dir, ui::Dialogs& dialogs, ui::Clock& clock,
               QWidget* parent = nullptr);
    ~MainWindow() override;

private:
    // Asks before ending the program; the answer No leaves everything as it was.
    void exit_system();

    QString program_dir_;
    ui::Dialogs& dialogs_;
    ui::Clock& clock_;
    std::unique_ptr<RecordPanel> record_panel_;
    std::unique_ptr<QueryPanel> query_panel_;
    std::unique_ptr<WindowPanels> panels_;
    MainMenu menu_;
};

}  // namespace inspection::kgsummary
