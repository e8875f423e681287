#pragma once

#include "common/ui/bureau_commands.h"
#include "common/ui/record_display.h"
#include "pssummary/query_panel.h"
#include "pssummary/record_panel.h"
#include "pssummary/window_panels.h"

namespace inspection::pssummary {

// pssummary's commands, one per menu item or button: the bureau's shared work plus what this
// window shows, hides and enables.
class Commands {
public:
    Commands(const QString& program_dir, RecordPanel& panel, QueryPanel& query,
             WindowPanels& panels, ui::Dialogs& dialogs, const ui::Clock& clock);

    // 数据导入: removes last year's exported copy from 数据, shows the import panel and offers
    // to empty the summary file.
    void import_data();
    // 选择确定 (按钮2): imports a file of this year that the officer chooses.
    void choose_and_confirm();
    // 年检操作: the first record; from now on the verdict can be chosen and saved.
    void verdict_operation();
    // 保  存 (按钮6): stores the verdict chosen in 组合框4 in the record shown.
    void save();
    // 查看2015年 to 查看2022年.
    void view_year_data(int year);
    void browse_data();
    // 查询数据: the query panel; from now on the verdict can be chosen and saved.
    void query_data();
    // 确定 (按钮3) of the query panel.
    void find();
    // 上一个 (按钮4) and 下一个 (按钮5).
    void previous();
    void next();
    void export_summary_file();
    void export_summary_workbook();
    void compute_district_statistics();

    // display_record: shows record browse_position of current_record_file read-only.
    void display_record();

private:
    void enable_verdict();
    void remove_last_years_export();

    ui::BureauCommands bureau_;
    RecordPanel& panel_;
    QueryPanel& query_;
    WindowPanels& panels_;
    ui::Dialogs& dialogs_;
    const ui::Clock& clock_;
    ui::RecordDisplay display_;
};

}  // namespace inspection::pssummary
