#pragma once

#include "common/ui/bureau_window.h"
#include "common/ui/clock.h"
#include "common/ui/dialogs.h"
#include "pssummary/query_panel.h"
#include "pssummary/record_panel.h"

namespace inspection::pssummary {

// What the shell works with of the window's panels.
ui::BureauPanels bureau_panels(RecordPanel& record, QueryPanel& query);

// The one window of pssummary: the bureau window over the preschool-class summary, with its
// record panel, its query panel by name, its save button 按钮6 and its progress label 标签42.
class MainWindow : public ui::BureauWindowWith<RecordPanel, QueryPanel, &pssummary::bureau_panels> {
    Q_OBJECT
public:
    MainWindow(const QString& program_dir, ui::Dialogs& dialogs, ui::Clock& clock,
               QWidget* parent = nullptr);

private:
    // From 年检操作 or 查询数据 on, the verdict can be chosen and saved.
    void enable_verdict();

    // Last year's export went to the next level long ago: its copy in 数据 goes, the archive in
    // 历年数据 stays.
    void before_import() override;
    void verdict_operation_shown() override { enable_verdict(); }
    void query_panel_shown() override { enable_verdict(); }
    // A year command shows no record until its archive is found: no verdict may reach the
    // record shown before.
    void before_year_lookup() override;
    // While a workbook is written the window says so with 标签42.
    void workbook_writing(bool writing) override;
};

}  // namespace inspection::pssummary
