#pragma once

#include "common/ui/clock.h"
#include "common/ui/dialogs.h"
#include "pssummary/program_state.h"
#include "pssummary/record_panel.h"
#include "pssummary/record_view.h"

namespace inspection::pssummary {

// The verdict: 年检操作 starts on the first record, 保  存 (按钮6) stores the verdict chosen in
// 组合框4 with today's date into the record shown.
class VerdictCommands {
public:
    VerdictCommands(ProgramState& state, RecordView& view, RecordPanel& panel, ui::Dialogs& dialogs,
                    const ui::Clock& clock);

    void verdict_operation();
    void save();

private:
    ProgramState& state_;
    RecordView& view_;
    RecordPanel& panel_;
    ui::Dialogs& dialogs_;
    const ui::Clock& clock_;
};

}  // namespace inspection::pssummary
