#pragma once

#include "common/ui/clock.h"
#include "common/ui/dialogs.h"
#include "pssummary/program_state.h"
#include "pssummary/window_panels.h"

namespace inspection::pssummary {

// 数据导入 and its button 选择确定 (按钮2): this year's files of preschool classes are merged into
// the summary file, a class whose name is there already refused.
class ImportCommands {
public:
    ImportCommands(ProgramState& state, WindowPanels& panels, ui::Dialogs& dialogs,
                   const ui::Clock& clock);

    // Removes last year's exported copy from 数据, shows the import panel and offers to empty
    // the summary file.
    void import_data();
    // Imports the records of a file of this year that the officer chooses.
    void choose_and_confirm();

private:
    void remove_last_years_export();

    ProgramState& state_;
    WindowPanels& panels_;
    ui::Dialogs& dialogs_;
    const ui::Clock& clock_;
};

}  // namespace inspection::pssummary
