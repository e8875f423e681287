#pragma once

#include "common/ui/bureau_commands.h"
#include "common/ui/record_display.h"
#include "kgsummary/query_panel.h"
#include "kgsummary/record_panel.h"
#include "kgsummary/window_panels.h"

namespace inspection::kgsummary {

// kgsummary's commands, one per menu item or button: the bureau's shared work plus what this
// window shows, hides and enables.
class Commands {
public:
    Commands(const QString& program_dir, RecordPanel& panel, QueryPanel& query,
             WindowPanels& panels, ui::Dialogs& dialogs, const ui::Clock& clock);

    // 数据导入: the import panel, and the offer to empty the summary file.
    void import_data();
    // 选择确定 (按钮2): imports a file the officer chooses.
    void choose_and_confirm();
    // 年检操作: the first record, with only the verdict left to choose.
    void verdict_operation();
    // 确  认 (按钮5): stores the verdict chosen in 组合框7 in the record shown.
    void confirm();
    // 查看2015年数据 to 查看2022年数据.
    void view_year_data(int year);
    void browse_data();
    void query_data();
    // 确定 (按钮1) of the query panel.
    void find();
    // 上一个 (按钮4) and 下一个 (按钮3).
    void previous();
    void next();
    void export_summary_file();
    void export_summary_workbook();
    void compute_district_statistics();

    // display_record: shows record browse_position of current_record_file read-only.
    void display_record();

private:
    ui::BureauCommands bureau_;
    RecordPanel& panel_;
    QueryPanel& query_;
    WindowPanels& panels_;
    ui::Dialogs& dialogs_;
    ui::RecordDisplay display_;
};

}  // namespace inspection::kgsummary
