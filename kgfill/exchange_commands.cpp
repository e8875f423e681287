/*
 * Brings a kindergarten record file in and sends one out. Import takes two steps: the menu item
 * shows the panel, and the panel's button runs choose_and_confirm, which checks the chosen file
 * and copies it over the local one. Export opens the local record file, refuses it when it is
 * empty or a balance fails, and hands the open engine to export_record_file. Both use the one
 * engine of the shared ProgramState, so each closes all record files before opening its own.
 */
#include "kgfill/exchange_commands.h"

#include "common/files/atomic_copy.h"
#include "common/record/kindergarten_rules.h"
#include "common/ui/common_texts.h"
#include "kgfill/record_form.h"

namespace inspection::kgfill {
namespace {

const QString export_refused_title = QStringLiteral("错误！无法导出上报数据。");

}  // namespace

ExchangeCommands::ExchangeCommands(ProgramState& state, const EntryForm& form, WindowPanels& panels,
                                   ui::Dialogs& dialogs, const ui::Clock& clock)
    : state_(state), form_(form), panels_(panels), dialogs_(dialogs), clock_(clock) {}

void ExchangeCommands::import_data() { panels_.show_import_panel(); }

bool ExchangeCommands::choose_and_confirm() {
    const std::optional<QString> chosen = dialogs_.open_file(ui::record_file_filter());
    if (!chosen) return false;
    // The path is shown before the file is checked, so it stays in the panel even when the import
    // is refused.
    panels_.import_path()->setText(*chosen);

    RecordEngine& engine = state_.engine;
    // Windows does not let an open file be replaced, so the local record file must be closed
    // before the copy below.
    engine.close_all_record_files();
    // The chosen file must be a kindergarten record file that opens with this installation's
    // password: anything else would leave a local record file nobody can read.
    const OpenError error = state_.layout.open_from_outside(engine, *chosen);
    if (error != OpenError::none) {
        engine.close_all_record_files();
        dialogs_.tell(QStringLiteral("数据导入失败，本地数据没有改变：") + describe(error));
        return false;
    }
    // The copy is read through the connection that checked the file, so exactly the checked
    // content lands; it replaces the local record file in one rename.
    const bool copied = engine.copy_record_file(*chosen, state_.local_record_file());
    // Closed on success and failure alike, before either message is shown.
    engine.close_all_record_files();
    if (!copied) {
        dialogs_.tell(QStringLiteral("数据导入失败，本地数据没有改变，请重新导入！"));
        return false;
    }
    dialogs_.tell(QStringLiteral("数据导入成功！"));
    // MainWindow calls local_record_replaced only on true; nothing here reloads the form.
    return true;
}

bool ExchangeCommands::balances_hold() {
    // The rules ask for fields by number and get the text in the boxes, not the slots. Only the
    // first broken balance is told: 90 children against classes of 30, 30 and 29 (89) stop the
    // export before the staff are tested.
    const FieldText field = [this](int number) { return box_text(form_, number); };
    if (!kindergarten::class_balance_holds(field)) {
        dialogs_.tell(QStringLiteral("在园幼儿总数与大中小班人数之和不相等，请返回仔细检查！"),
                      export_refused_title);
        return false;
    }
    if (!kindergarten::staff_balance_holds(field)) {
        dialogs_.tell(
            QStringLiteral(
                "教职工总数应该是园长数、专任教师数、保育员数、其他人员之和，请返回仔细检查！"),
            export_refused_title);
        return false;
    }
    return true;
}

void ExchangeCommands::export_submission_data() {
    panels_.hide_welcome_and_import_panels();
    RecordEngine& engine = state_.engine;
    engine.close_all_record_files();
    const OpenError error = state_.open_local_record_file();
    if (error != OpenError::none) {
        dialogs_.tell(QStringLiteral("本地数据文件无法打开，不能导出上报数据：") + describe(error));
        return;
    }
    if (engine.record_count() == 0) {
        dialogs_.tell(QStringLiteral("系统中没有数据，请在数据处理中填报！"));
        engine.close_record_file();
        return;
    }
    // This return leaves the record file open; the as_command wrapper in MainWindow closes it.
    if (!balances_hold()) return;

    // With the clock in 2023 and 春苗幼儿园 in the name field, the file is called 2023年春苗幼儿园上报数据库.edb.
    const QString name = QString::number(clock_.today().year()) + QStringLiteral("年") +
                         engine.read_field(kindergarten::name) + QStringLiteral("上报数据库.edb");
    dialogs_.tell(export_record_file(engine, state_.layout, name)
                      ? QStringLiteral("上报报表导出成功！")
                      : QStringLiteral("上报数据报表导出失败，请重新填报！"));
}

}  // namespace inspection::kgfill
