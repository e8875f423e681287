#pragma once

#include "common/ui/dialogs.h"
#include "common/ui/record_display.h"
#include "pssummary/program_state.h"
#include "pssummary/record_panel.h"
#include "pssummary/window_panels.h"

namespace inspection::pssummary {

// display_record: shows record browse_position of current_record_file read-only in the record
// panel. Used by 浏览数据, 年检操作, a query that finds a class, the steps and the year archives.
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

}  // namespace inspection::pssummary
