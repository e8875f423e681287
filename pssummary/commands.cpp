#include "pssummary/commands.h"

#include <QFile>
#include <QFileInfo>

#include "common/files/safe_file_name.h"
#include "common/record/preschool_fields.h"
#include "pssummary/summary_program.h"

namespace inspection::pssummary {

namespace {

constexpr int district_box = 1;
// The drop-downs 属地 and 取得办班许可证 show no field and stay read-only.
constexpr int locality_box = 2;
constexpr int licence_box = 3;
constexpr int verdict_box = 4;
constexpr int last_box = 17;
// 编辑框2 to 编辑框11 show the figures m7 to m16 in order.
constexpr int first_figure_box = 2;

}  // namespace

Commands::Commands(const QString& program_dir, RecordPanel& panel, QueryPanel& query,
                   WindowPanels& panels, ui::Dialogs& dialogs, const ui::Clock& clock)
    : bureau_(program_dir, summary_program(), dialogs, clock),
      panel_(panel),
      query_(query),
      panels_(panels),
      dialogs_(dialogs),
      clock_(clock) {
    display_.add_free_text(preschool::district, panel_.drop_down(district_box));
    display_.add_text(preschool::name, panel_.box(1));
    display_.add_date(preschool::opening_date, panel_.opening_date());
    display_.add_flag_group(preschool::verdicts, panel_.drop_down(verdict_box));
    for (int field = preschool::classes; field <= preschool::certified_carers; ++field) {
        display_.add_text(field, panel_.box(field - preschool::classes + first_figure_box));
    }
    display_.add_text(preschool::care_fee, panel_.box(15));
    display_.add_text(preschool::legal_representative, panel_.box(16));
    display_.add_text(preschool::telephone, panel_.box(17));
    // While a workbook is written the window says so; the label goes again also on failure.
    bureau_.on_workbook_writing = [this](bool writing) {
        QLabel* progress = panel_.progress_label();
        progress->setVisible(writing);
        if (!writing) return;
        panels_.hide_import_panel();
        // The label has to reach the screen before the work blocks the window.
        progress->repaint();
    };
}

void Commands::display_record() {
    panels_.show_record_panel();
    for (int number : {district_box, locality_box, licence_box}) {
        panel_.drop_down(number)->setEnabled(false);
    }
    panel_.opening_date()->setEnabled(false);
    for (int box = 1; box <= last_box; ++box) panel_.box(box)->setEnabled(false);
    bureau_.show_record(display_);
}

void Commands::enable_verdict() {
    panel_.save_button()->show();
    panel_.drop_down(verdict_box)->setEnabled(true);
}

// Last year's export went to the next level long ago; the copy of the same name in 数据 goes,
// the archive in 历年数据 stays. A failed removal is not worth a message.
void Commands::remove_last_years_export() {
    const std::optional<QString> archive = bureau_.layout.year_archive(clock_.today().year() - 1);
    if (!archive) return;
    const QString name = QFileInfo(*archive).fileName();
    if (is_safe_file_name(name)) QFile::remove(bureau_.layout.in_data_dir(name));
}

void Commands::import_data() {
    remove_last_years_export();
    panels_.show_import_panel();
    // The record panel is gone: no verdict can reach the record it showed until a new display.
    bureau_.browser.forget_shown_record();
    bureau_.offer_to_empty_summary();
}

void Commands::choose_and_confirm() {
    const std::optional<QString> chosen =
        dialogs_.open_file(QStringLiteral("数据库文件（*.edb)|*.edb"));
    if (!chosen) return;
    panels_.import_path()->setText(*chosen);
    bureau_.browser.forget_shown_record();
    // Only this year's files are taken: the year has to stand somewhere in the path.
    if (!chosen->contains(QString::number(clock_.today().year()), Qt::CaseInsensitive)) {
        dialogs_.tell(
            QStringLiteral("没有找到需要导入的数据库！或导入的数据库不是今年的！请检查后再导入！"));
        return;
    }
    bureau_.import_file(*chosen);
}

void Commands::verdict_operation() {
    bureau_.browser.set_position(1);
    display_record();
    enable_verdict();
}

void Commands::save() { bureau_.store_verdict(panel_.drop_down(verdict_box)->currentIndex()); }

void Commands::view_year_data(int year) {
    panels_.hide_all_panels();
    bureau_.engine.close_all_record_files();
    // The window shows no record now: no verdict may reach the one shown before.
    bureau_.browser.forget_shown_record();
    const std::optional<QString> archive = bureau_.layout.year_archive(year);
    if (!archive) {
        dialogs_.tell(QStringLiteral("对不起，没有找到你需要的数据！"));
        return;
    }
    bureau_.browser.point_at(*archive);
    display_record();
}

void Commands::browse_data() { display_record(); }

void Commands::query_data() {
    panels_.show_query_panel();
    enable_verdict();
}

void Commands::find() {
    if (bureau_.find(query_.name_box()->text(), {})) display_record();
}

void Commands::previous() {
    if (bureau_.step(false)) display_record();
}

void Commands::next() {
    if (bureau_.step(true)) display_record();
}

void Commands::export_summary_file() {
    panels_.hide_welcome();
    bureau_.export_summary_file();
}

void Commands::export_summary_workbook() { bureau_.export_summary_workbook(); }

void Commands::compute_district_statistics() { bureau_.compute_district_statistics(); }

}  // namespace inspection::pssummary
