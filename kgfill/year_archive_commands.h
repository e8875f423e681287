#pragma once

#include "common/ui/dialogs.h"
#include "kgfill/program_state.h"
#include "kgfill/record_commands.h"

namespace inspection::kgfill {

// 查看2015年数据 to 查看2022年数据 and the later archived years: bring an archived year's record
// back into the form.
class YearArchiveCommands {
public:
    YearArchiveCommands(ProgramState& state, RecordCommands& record_commands, ui::Dialogs& dialogs);

    // Shows, for editing, the first archive of the year in 历年数据 in name order.
    void view_year_data(int year);

private:
    ProgramState& state_;
    RecordCommands& record_commands_;
    ui::Dialogs& dialogs_;
};

}  // namespace inspection::kgfill
