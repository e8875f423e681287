#pragma once

#include "common/bureau/summary_workbook.h"
#include "common/ui/dialogs.h"
#include "pssummary/program_state.h"
#include "pssummary/record_panel.h"
#include "pssummary/window_panels.h"

namespace inspection::pssummary {

// 导出汇总Excel表格 prints the summary file as a workbook; 导出统计Excel表格 totals the summary
// for the city and each district into 统计库.edb and prints that.
class WorkbookCommands {
public:
    WorkbookCommands(ProgramState& state, RecordPanel& panel, WindowPanels& panels,
                     ui::Dialogs& dialogs);

    void export_summary_workbook();
    void compute_district_statistics();

private:
    // Writes one workbook under the progress label and tells how it went.
    void export_workbook(bureau::WorkbookSource source);

    ProgramState& state_;
    RecordPanel& panel_;
    WindowPanels& panels_;
    ui::Dialogs& dialogs_;
};

}  // namespace inspection::pssummary
