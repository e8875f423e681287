#pragma once

#include <QMainWindow>
#include <memory>

#include "common/ui/clock.h"
#include "common/ui/dialogs.h"
#include "kgsummary/browse_commands.h"
#include "kgsummary/export_commands.h"
#include "kgsummary/import_commands.h"
#include "kgsummary/main_menu.h"
#include "kgsummary/program_state.h"
#include "kgsummary/query_panel.h"
#include "kgsummary/record_panel.h"
#include "kgsummary/record_view.h"
#include "kgsummary/verdict_commands.h"
#include "kgsummary/window_panels.h"
#include "kgsummary/workbook_commands.h"
#include "kgsummary/year_archive_commands.h"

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

}  // namespace inspection::kgsummary
