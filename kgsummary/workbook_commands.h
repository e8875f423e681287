#pragma once

#include "common/ui/dialogs.h"
#include "kgsummary/program_state.h"

namespace inspection::kgsummary {

// 导出汇总Excle表格 prints the summary file as a workbook; 导出统计Excle表格 totals the summary for
// the city and each district into 统计库.edb and prints that.
class WorkbookCommands {
public:
    WorkbookCommands(ProgramState& state, ui::Dialogs& dialogs);

    void export_summary_workbook();
    void compute_district_statistics();

private:
    // Writes one workbook and tells how it went.
    void export_workbook(bureau::WorkbookSource source);

    ProgramState& state_;
    ui::Dialogs& dialogs_;
};

}  // namespace inspection::kgsummary
