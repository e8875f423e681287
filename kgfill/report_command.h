#pragma once

#include "common/ui/dialogs.h"
#include "kgfill/program_state.h"
#include "kgfill/window_panels.h"

namespace inspection::kgfill {

// 生成Excel报表: prints the stored record as the annual-inspection report workbook
// 数据/<name>.xls.
class ReportCommand {
public:
    ReportCommand(ProgramState& state, WindowPanels& panels, ui::Dialogs& dialogs);

    void generate_report_workbook();

private:
    ProgramState& state_;
    WindowPanels& panels_;
    ui::Dialogs& dialogs_;
};

}  // namespace inspection::kgfill
