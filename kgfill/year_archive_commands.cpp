/*
 * Finds a year's archive, makes it the current record file and leaves the loading to modify_data.
 */
#include "kgfill/year_archive_commands.h"

#include "common/ui/common_texts.h"

namespace inspection::kgfill {

YearArchiveCommands::YearArchiveCommands(ProgramState& state, RecordCommands& record_commands,
                                         ui::Dialogs& dialogs)
    : state_(state), record_commands_(record_commands), dialogs_(dialogs) {}

void YearArchiveCommands::view_year_data(int year) {
    state_.engine.close_all_record_files();
    const std::optional<QString> archive = state_.layout.year_archive(year);
    if (!archive) {
        dialogs_.tell(ui::no_data_found_text());
        // The current file and year are still the earlier ones here.
        return;
    }
    state_.current_record_file = *archive;
    // Set together with the path and before modify_data, which reads both.
    state_.current_archive_year = year;
    record_commands_.modify_data();
}

}  // namespace inspection::kgfill
