#include "pssummary/import_commands.h"

#include <QFile>
#include <QFileInfo>

#include "common/bureau/summary_import.h"
#include "common/files/safe_file_name.h"

namespace inspection::pssummary {

ImportCommands::ImportCommands(ProgramState& state, WindowPanels& panels, ui::Dialogs& dialogs,
                               const ui::Clock& clock)
    : state_(state), panels_(panels), dialogs_(dialogs), clock_(clock) {}

// Last year's export went to the next level long ago; the copy of the same name in 数据 goes,
// the archive in 历年数据 stays. A failed removal is not worth a message.
void ImportCommands::remove_last_years_export() {
    const std::optional<QString> archive = state_.layout.year_archive(clock_.today().year() - 1);
    if (!archive) return;
    const QString name = QFileInfo(*archive).fileName();
    if (is_safe_file_name(name)) QFile::remove(state_.layout.in_data_dir(name));
}

void ImportCommands::import_data() {
    remove_last_years_export();
    panels_.show_import_panel();
    // The record panel is gone: no verdict can reach the record it showed until a new display.
    state_.browser.forget_shown_record();
    if (dialogs_.message(QStringLiteral("是否清空以前的数据？"), QString(), ui::Buttons::yes_no) !=
        ui::Answer::yes) {
        return;
    }
    RecordEngine& engine = state_.engine;
    const OpenError error = state_.layout.open(engine, state_.layout.base_record_file());
    if (error != OpenError::none) {
        dialogs_.tell(QStringLiteral("汇总数据文件无法打开，没有清空：") + describe(error));
        return;
    }
    const bool cleared = engine.clear_records();
    engine.close_record_file();
    if (!cleared) {
        dialogs_.tell(QStringLiteral("汇总数据文件无法写入，没有清空，其中原有的数据没有改变。"));
    }
}

void ImportCommands::choose_and_confirm() {
    const std::optional<QString> chosen =
        dialogs_.open_file(QStringLiteral("数据库文件（*.edb)|*.edb"));
    if (!chosen) return;
    panels_.import_path()->setText(*chosen);
    state_.browser.forget_shown_record();
    // Only this year's files are taken: the year has to stand somewhere in the path.
    if (!chosen->contains(QString::number(clock_.today().year()), Qt::CaseInsensitive)) {
        dialogs_.tell(
            QStringLiteral("没有找到需要导入的数据库！或导入的数据库不是今年的！请检查后再导入！"));
        return;
    }
    const std::optional<bureau::ImportFailure> failure = bureau::import_records(
        state_.engine, state_.layout, summary_rules(), *chosen,
        [this](bureau::ImportedRecord record) {
            if (record == bureau::ImportedRecord::duplicate) {
                dialogs_.tell(QStringLiteral("该学前班数据已经导入，请不要重复导入！"));
            }
        });
    state_.browser.point_at_summary_file();
    if (!failure) {
        dialogs_.tell(QStringLiteral("数据导入成功！"));
        return;
    }
    switch (failure->where) {
        case bureau::ImportFailure::Where::summary_file:
            dialogs_.tell(QStringLiteral("数据导入失败，汇总数据文件基础库.edb无法打开：") +
                          describe(failure->error));
            break;
        case bureau::ImportFailure::Where::chosen_file:
            dialogs_.tell(
                QStringLiteral(
                    "数据导入失败，选择的文件不是学前班汇总数据文件，汇总数据没有改变：") +
                describe(failure->error));
            break;
        case bureau::ImportFailure::Where::writing:
            dialogs_.tell(QStringLiteral(
                "数据导入中断：汇总数据文件无法写入。此前导入的记录已保存，其余记录没有导入。"));
            break;
    }
}

}  // namespace inspection::pssummary
