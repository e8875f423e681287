#pragma once

#include "common/ui/bureau_window.h"
#include "common/ui/clock.h"
#include "common/ui/dialogs.h"
#include "kgsummary/query_panel.h"
#include "kgsummary/record_panel.h"

namespace inspection::kgsummary {

// What the shell works with of the window's panels.
ui::BureauPanels bureau_panels(RecordPanel& record, QueryPanel& query);

// The one window of kgsummary: the bureau window over the kindergarten summary, with its record
// panel, its query panel by name or code and its confirm button 按钮5.
class MainWindow : public ui::BureauWindowWith<RecordPanel, QueryPanel, &kgsummary::bureau_panels> {
    Q_OBJECT
public:
    MainWindow(const QString& program_dir, ui::Dialogs& dialogs, ui::Clock& clock,
               QWidget* parent = nullptr);

private:
    // Every display shows 确  认 and puts 下一个 left of 上一个.
    void record_panel_shown() override;
    // From 年检操作 on only the verdict can be chosen; no display enables the nature box again.
    void verdict_operation_shown() override;
};

}  // namespace inspection::kgsummary
