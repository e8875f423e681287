#pragma once

#include "common/ui/dialogs.h"
#include "common/ui/record_display.h"
#include "kgsummary/program_state.h"
#include "kgsummary/record_panel.h"
#include "kgsummary/window_panels.h"

namespace inspection::kgsummary {

// display_record: shows record browse_position of current_record_file read-only in the record
// panel. Used by 浏览数据, 年检操作, a query that finds a record, the steps and the year archives.
class RecordView {
public:
    RecordView(ProgramState& state, RecordPanel& panel, WindowPanels& panels, ui::Dialogs& dialogs);

    void display_record();

private:
    ProgramState& state_;
    RecordPanel& panel_;
    WindowPanels& panels_;
    ui::Dialogs& dialogs_;
    ui::RecordDisplay display_;
};

}  // namespace inspection::kgsummary
