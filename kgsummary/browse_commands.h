#pragma once

#include "common/ui/dialogs.h"
#include "kgsummary/program_state.h"
#include "kgsummary/query_panel.h"
#include "kgsummary/record_view.h"
#include "kgsummary/window_panels.h"

namespace inspection::kgsummary {

// Looking through the summary file: 浏览数据, 查询数据 with its button 确定 (按钮1), and the steps
// 上一个 (按钮4) and 下一个 (按钮3).
class BrowseCommands {
public:
    BrowseCommands(ProgramState& state, RecordView& view, QueryPanel& query, WindowPanels& panels,
                   ui::Dialogs& dialogs);

    void browse_data();
    void query_data();
    // Finds the first kindergarten whose name contains the typed name or, with no name typed,
    // whose code is the typed code.
    void find();
    void previous();
    void next();

private:
    // Before leaving a shown record without a stored verdict, asks whether to go on.
    bool may_leave_shown_record();

    ProgramState& state_;
    RecordView& view_;
    QueryPanel& query_;
    WindowPanels& panels_;
    ui::Dialogs& dialogs_;
};

}  // namespace inspection::kgsummary
