/*
 * Points the browser at the archive of the chosen year and then displays the record at the browse
 * position; without an archive the browser is left alone and a message is shown.
 */
#include "kgsummary/year_archive_commands.h"

namespace inspection::kgsummary {

YearArchiveCommands::YearArchiveCommands(ProgramState& state, RecordView& view,
                                         ui::Dialogs& dialogs)
    : state_(state), view_(view), dialogs_(dialogs) {}

void YearArchiveCommands::view_year_data(int year) {
    const std::optional<QString> archive = state_.layout.year_archive(year);
    if (!archive) {
        dialogs_.tell(QStringLiteral("对不起，没有找到你需要的数据！"));
        return;
    }
    state_.browser.point_at(*archive);
    view_.display_record();
}

}  // namespace inspection::kgsummary
