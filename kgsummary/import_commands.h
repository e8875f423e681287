#pragma once

#include "common/ui/dialogs.h"
#include "kgsummary/program_state.h"
#include "kgsummary/window_panels.h"

namespace inspection::kgsummary {

// 数据导入 and its button 选择确定 (按钮2): the submission files of the kindergartens are merged
// into the summary file, a kindergarten whose code is there already refused.
class ImportCommands {
public:
    ImportCommands(ProgramState& state, WindowPanels& panels, ui::Dialogs& dialogs);

    // Shows the import panel and offers to empty the summary file.
    void import_data();
    // Imports the records of a file the officer chooses, telling of each.
    void choose_and_confirm();

private:
    ProgramState& state_;
    WindowPanels& panels_;
    ui::Dialogs& dialogs_;
};

}  // namespace inspection::kgsummary
