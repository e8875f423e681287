/*
 * Hides the welcome label, exports the summary file using the clock's current year, and shows the
 * result as a dialog text.
 */
#include "kgsummary/export_commands.h"

#include "common/bureau/summary_export.h"

namespace inspection::kgsummary {

ExportCommands::ExportCommands(ProgramState& state, WindowPanels& panels, ui::Dialogs& dialogs,
                               const ui::Clock& clock)
    : state_(state), panels_(panels), dialogs_(dialogs), clock_(clock) {}

void ExportCommands::export_summary_file() {
    panels_.hide_welcome();
    // The export has finished before the dialog opens, because its result is what the text is made
    // from.
    dialogs_.tell(bureau::export_result_text(bureau::export_summary_file(
        state_.engine, state_.layout, summary_rules(), clock_.today().year())));
}

}  // namespace inspection::kgsummary
