#pragma once

#include "common/ui/dialogs.h"
#include "kgsummary/program_state.h"
#include "kgsummary/record_view.h"

namespace inspection::kgsummary {

// 查看2015年数据 to 查看2022年数据: the record at the browse position in a year's archive.
class YearArchiveCommands {
public:
    YearArchiveCommands(ProgramState& state, RecordView& view, ui::Dialogs& dialogs);

    void view_year_data(int year);

private:
    ProgramState& state_;
    RecordView& view_;
    ui::Dialogs& dialogs_;
};

}  // namespace inspection::kgsummary
