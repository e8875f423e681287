/*
 * Builds the report from the record stored on disk, so unsaved text in the form does not reach it.
 * Each check that fails tells the user why and returns, and the workbook is written only after all
 * of them have passed.
 */
#include "kgfill/report_command.h"

#include "common/files/safe_file_name.h"
#include "common/record/kindergarten_fields.h"
#include "common/report/kindergarten_report.h"

namespace inspection::kgfill {

ReportCommand::ReportCommand(ProgramState& state, WindowPanels& panels, ui::Dialogs& dialogs)
    : state_(state), panels_(panels), dialogs_(dialogs) {}

void ReportCommand::generate_report_workbook() {
    panels_.hide_import_panel();
    RecordEngine& engine = state_.engine;
    // The report prints the stored record.
    const OpenError error = state_.open_local_record_file();
    if (error != OpenError::none) {
        dialogs_.tell(QStringLiteral("Excel报表生成失败：") + describe(error));
        return;
    }
    if (engine.record_count() == 0) {
        dialogs_.tell(
            QStringLiteral("系统中没有数据，请在数据处理中填报并保存后再生成Excel报表！"));
        return;
    }
    const QStringList fields = engine.read_record();
    // Field numbers start at 1 and list indexes at 0, hence the - 1.
    const QString name = fields[kindergarten::name - 1] + QStringLiteral(".xls");
    // The name is text the user typed, so it is checked, extension included, before it becomes
    // part of a path.
    if (!is_safe_file_name(name)) {
        dialogs_.tell(QStringLiteral(
            "Excel报表生成失败：幼儿园名称不能用作文件名，请修改名称并保存后再试！"));
        return;
    }
    if (!report::save_kindergarten_report(fields, state_.layout.in_data_dir(name))) {
        dialogs_.tell(QStringLiteral("Excel报表生成失败：无法写入程序目录下的“数据”文件夹！"));
        return;
    }
    dialogs_.tell(QStringLiteral("Excel文件成功！"));
}

}  // namespace inspection::kgfill
