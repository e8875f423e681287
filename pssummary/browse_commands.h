#pragma once

#include "common/ui/dialogs.h"
#include "pssummary/program_state.h"
#include "pssummary/query_panel.h"
#include "pssummary/record_panel.h"
#include "pssummary/record_view.h"
#include "pssummary/window_panels.h"

namespace inspection::pssummary {

// Looking through the summary file: 浏览数据, 查询数据 with its button 确定 (按钮3), and the steps
// 上一个 (按钮4) and 下一个 (按钮5).
class BrowseCommands {
public:
    BrowseCommands(ProgramState& state, RecordView& view, RecordPanel& panel, QueryPanel& query,
                   WindowPanels& panels, ui::Dialogs& dialogs);

    void browse_data();
    // Shows the query panel; from now on the verdict can be chosen and saved.
    void query_data();
    // Shows the first class whose name contains the typed text.
    void find();
    void previous();
    void next();

private:
    // Before leaving a shown record without a stored verdict, asks whether to go on.
    bool may_leave_shown_record();

    ProgramState& state_;
    RecordView& view_;
    RecordPanel& panel_;
    QueryPanel& query_;
    WindowPanels& panels_;
    ui::Dialogs& dialogs_;
};

}  // namespace inspection::pssummary
