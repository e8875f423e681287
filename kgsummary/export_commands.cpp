#include "kgsummary/export_commands.h"

#include "common/bureau/summary_export.h"

namespace inspection::kgsummary {

ExportCommands::ExportCommands(ProgramState& state, WindowPanels& panels, ui::Dialogs& dialogs,
                               const ui::Clock& clock)
    : state_(state), panels_(panels), dialogs_(dialogs), clock_(clock) {}

void ExportCommands::export_summary_file() {
    panels_.hide_welcome();
    switch (bureau::export_summary_file(state_.engine, state_.layout, summary_rules(),
                                        clock_.today().year())) {
        case bureau::ExportResult::exported:
            dialogs_.tell(QStringLiteral("报表导出成功！"));
            break;
        case bureau::ExportResult::no_record:
            dialogs_.tell(QStringLiteral("系统中没有数据，请在数据处理中填报！"));
            break;
        case bureau::ExportResult::unreadable:
        case bureau::ExportResult::failed:
            dialogs_.tell(QStringLiteral("上报数据报表导出失败，请重新填报！"));
            break;
    }
}

}  // namespace inspection::kgsummary
