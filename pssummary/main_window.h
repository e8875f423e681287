#pragma once

#include <QMainWindow>
#include <memory>

#include "common/ui/clock.h"
#include "common/ui/dialogs.h"
#include "pssummary/browse_commands.h"
#include "pssummary/export_commands.h"
#include "pssummary/import_commands.h"
#include "pssummary/main_menu.h"
#include "pssummary/program_state.h"
#include "pssummary/query_panel.h"
#include "pssummary/record_panel.h"
#include "pssummary/record_view.h"
#include "pssummary/verdict_commands.h"
#include "pssummary/window_panels.h"
#include "pssummary/workbook_commands.h"
#include "pssummary/year_archive_commands.h"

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
    ProgramState state_;
    std::unique_ptr<RecordPanel> record_panel_;
    std::unique_ptr<QueryPanel> query_panel_;
    std::unique_ptr<WindowPanels> panels_;
    std::unique_ptr<RecordView> record_view_;
    std::unique_ptr<ImportCommands> import_commands_;
    std::unique_ptr<BrowseCommands> browse_commands_;
    std::unique_ptr<VerdictCommands> verdict_commands_;
    std::unique_ptr<ExportCommands> export_commands_;
    std::unique_ptr<YearArchiveCommands> year_archive_commands_;
    std::unique_ptr<WorkbookCommands> workbook_commands_;
    MainMenu menu_;
};

}  // namespace inspection::pssummary
