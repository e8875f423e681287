/*
 * Empties the summary file on request and merges a chosen file's records into it, telling the
 * officer the outcome in dialogs. Both commands make the browser forget its shown record before
 * they touch the summary file. Emptying opens and closes the file here, while importing leaves the
 * file work to import_records and turns its results into messages.
 */
#include "kgsummary/import_commands.h"

#include "common/bureau/summary_import.h"

namespace inspection::kgsummary {

ImportCommands::ImportCommands(ProgramState& state, WindowPanels& panels, ui::Dialogs& dialogs)
    : state_(state), panels_(panels), dialogs_(dialogs) {}

void ImportCommands::import_data() {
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
    // The result is kept so that the file gets closed whether or not clearing worked, and before a
    // dialog waits for the officer. Success gives no message.
    const bool cleared = engine.clear_records();
    engine.close_record_file();
    if (!cleared) {
        dialogs_.tell(QStringLiteral("汇总数据文件无法写入，没有清空，其中原有的数据没有改变。"));
    }
}

void ImportCommands::choose_and_confirm() {
    const std::optional<QString> chosen =
        dialogs_.open_file(QStringLiteral("数据库文件（*.edb)|*.edb"));
    // Cancelling returns before the path box or the shown record is touched.
    if (!chosen) return;
    panels_.import_path()->setText(*chosen);
    state_.browser.forget_shown_record();

    const std::optional<bureau::ImportFailure> failure = bureau::import_records(
        state_.engine, state_.layout, summary_rules(), *chosen,
        [this](bureau::ImportedRecord record) {
            dialogs_.tell(record == bureau::ImportedRecord::duplicate
                              ? QStringLiteral("该园数据已经导入，请不要重复导入！")
                              : QStringLiteral("该园数据导入成功，请继续导入！"));
        });
    // No failure means nothing is left to say: the callback has already told of the records one by
    // one.
    if (!failure) return;
    switch (failure->where) {
        case bureau::ImportFailure::Where::summary_file:
            dialogs_.tell(QStringLiteral("数据导入失败，汇总数据文件基础库.edb无法打开：") +
                          describe(failure->error));
            break;
        case bureau::ImportFailure::Where::chosen_file:
            dialogs_.tell(
                QStringLiteral(
                    "数据导入失败，选择的文件不是幼儿园上报数据文件，汇总数据没有改变：") +
                describe(failure->error));
            break;
        // Unlike the other two cases, this one can leave part of the file merged: if writing fails
        // after two success messages, those two records stay.
        case bureau::ImportFailure::Where::writing:
            dialogs_.tell(
                QStringLiteral("数据导入中断：汇总数据文件无法写入。已提示导入成功的记录已保存，其"
                               "余记录没有导入。"));
            break;
    }
}

}  // namespace inspection::kgsummary
