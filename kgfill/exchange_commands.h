#pragma once

#include "common/ui/clock.h"
#include "common/ui/dialogs.h"
#include "kgfill/entry_form.h"
#include "kgfill/program_state.h"
#include "kgfill/window_panels.h"

namespace inspection::kgfill {

// The two file-level exchanges of the local record file: 导入数据 with its button 选择确定
// (按钮2), and 导出上报数据.
class ExchangeCommands {
public:
    ExchangeCommands(ProgramState& state, const EntryForm& form, WindowPanels& panels,
                     ui::Dialogs& dialogs, const ui::Clock& clock);

    // Shows the import panel.
    void import_data();
    // Replaces the local record file by a record file the user chooses, once it has been found
    // to be a kindergarten record file; whether it was replaced.
    bool choose_and_confirm();
    // After the class and staff balances of the form hold, copies the local record file as the
    // submission file into 数据 and files a copy in 历年数据.
    void export_submission_data();

private:
    // The balances that must hold before an export, tested on the texts in the boxes.
    bool balances_hold();

    ProgramState& state_;
    const EntryForm& form_;
    WindowPanels& panels_;
    ui::Dialogs& dialogs_;
    const ui::Clock& clock_;
};

}  // namespace inspection::kgfill
