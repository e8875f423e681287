#pragma once

#include "common/ui/clock.h"
#include "common/ui/dialogs.h"
#include "kgsummary/program_state.h"
#include "kgsummary/record_panel.h"
#include "kgsummary/record_view.h"

namespace inspection::kgsummary {

// The verdict: 年检操作 starts on the first record, 确认 (按钮5) stores the verdict chosen in
// 组合框7 with today's date into the record shown.
class VerdictCommands {
public:
    VerdictCommands(ProgramState& state, RecordView& view, RecordPanel& panel, ui::Dialogs& dialogs,
                    const ui::Clock& clock);

    void verdict_operation();
    void confirm();

private:
    ProgramState& state_;
    RecordView& view_;
    RecordPanel& panel_;
    ui::Dialogs& dialogs_;
    const ui::Clock& clock_;
};

}  // namespace inspection::kgsummary
