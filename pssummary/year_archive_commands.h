#pragma once

#include "common/ui/dialogs.h"
#include "pssummary/program_state.h"
#include "pssummary/record_view.h"
#include "pssummary/window_panels.h"

namespace inspection::pssummary {

// 查看2015年 to 查看2022年 of the submenu 浏览历年数据: the record at the browse position in a
// year's archive.
class YearArchiveCommands {
public:
    YearArchiveCommands(ProgramState& state, RecordView& view, WindowPanels& panels,
                        ui::Dialogs& dialogs);

    void view_year_data(int year);

private:
    ProgramState& state_;
    RecordView& view_;
    WindowPanels& panels_;
    ui::Dialogs& dialogs_;
};

}  // namespace inspection::pssummary
