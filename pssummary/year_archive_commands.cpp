#include "pssummary/year_archive_commands.h"

namespace inspection::pssummary {

YearArchiveCommands::YearArchiveCommands(ProgramState& state, RecordView& view,
                                         WindowPanels& panels, ui::Dialogs& dialogs)
    : state_(state), view_(view), panels_(panels), dialogs_(dialogs) {}

void YearArchiveCommands::view_year_data(int year) {
    panels_.hide_all_panels();
    state_.engine.close_all_record_files();
    // The window shows no record now: no verdict may reach the one shown before.
    state_.browser.forget_shown_record();
    const std::optional<QString> archive = state_.layout.year_archive(year);
    if (!archive) {
        dialogs_.tell(QStringLiteral("对不起，没有找到你需要的数据！"));
        return;
    }
    state_.browser.point_at(*archive);
    view_.display_record();
}

}  // namespace inspection::pssummary
