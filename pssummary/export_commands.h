#pragma once

#include "common/ui/clock.h"
#include "common/ui/dialogs.h"
#include "pssummary/program_state.h"
#include "pssummary/window_panels.h"

namespace inspection::pssummary {

// 导出上报数据库: the summary file, named after the year and the district of its first class,
// copied into 数据 to be passed on and into 历年数据 as the year's archive.
class ExportCommands {
public:
    ExportCommands(ProgramState& state, WindowPanels& panels, ui::Dialogs& dialogs,
                   const ui::Clock& clock);

    void export_summary_file();

private:
    ProgramState& state_;
    WindowPanels& panels_;
    ui::Dialogs& dialogs_;
    const ui::Clock& clock_;
};

}  // namespace inspection::pssummary
