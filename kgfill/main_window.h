#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>

#include "common/ui/clock.h"
#include "common/ui/dialogs.h"
#include "kgfill/entry_form.h"
#include "kgfill/exchange_commands.h"
#include "kgfill/field_checks.h"
#include "kgfill/filling_check.h"
#include "kgfill/main_menu.h"
#include "kgfill/program_state.h"
#include "kgfill/record_commands.h"
#include "kgfill/report_command.h"
#include "kgfill/window_panels.h"
#include "kgfill/year_archive_commands.h"

namespace inspection::kgfill {

// The one window of kgfill: it owns the program state, the form with its handlers, the panels
// and the commands, and binds the commands to the menu and the buttons.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(const QString& program_dir, ui::Dialogs& dialogs, ui::Clock& clock,
               QWidget* parent = nullptr);
    ~MainWindow() override;

protected:
    // The title bar's close button ends the program with exit code 0: at once when nothing was
    // typed since the last load or save, otherwise after the reminder and the save of 退出系统.
    void closeEvent(QCloseEvent* event) override;

private:
    // Connects each menu item and button to its command; each command lets its record files go
    // once it is done.
    void connect_commands(ui::Clock& clock);
    // run, then every record file closed: the form holds the record, and Windows lets no other
    // program remove, rename or replace a file that is open.
    std::function<void()> as_command(std::function<void()> run);

    ProgramState state_;
    std::unique_ptr<EntryForm> form_;
    std::unique_ptr<WindowPanels> panels_;
    std::unique_ptr<FieldChecks> field_checks_;
    std::unique_ptr<RecordCommands> record_commands_;
    std::unique_ptr<ExchangeCommands> exchange_commands_;
    std::unique_ptr<YearArchiveCommands> year_archive_commands_;
    std::unique_ptr<ReportCommand> report_command_;
    std::unique_ptr<FillingCheck> filling_check_;
    MainMenu menu_;
};

}  // namespace inspection::kgfill
