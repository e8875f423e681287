#include "kgfill/year_archive_commands.h"

#include "common/files/first_match.h"

namespace inspection::kgfill {

YearArchiveCommands::YearArchiveCommands(ProgramState& state, RecordCommands& record_commands,
                                         ui::Dialogs& dialogs)
    : state_(state), record_commands_(record_commands), dialogs_(dialogs) {}

void YearArchiveCommands::view_year_data(int year) {
    state_.engine.close_all_record_files();
    const QString archives = path_in(state_.program_dir, QStringLiteral("历年数据"));
    const std::optional<QString> name =
        first_match(archives, QString::number(year) + QStringLiteral("年*.edb"));
    if (!name) {
        dialogs_.tell(QStringLiteral("对不起，没有找到你需要的数据！"));
        return;
    }
    state_.current_record_file = path_in(archives, *name);
    record_commands_.modify_data();
}

}  // namespace inspection::kgfill
