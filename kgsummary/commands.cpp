#include "kgsummary/commands.h"

#include "common/record/kindergarten_fields.h"
#include "common/ui/kindergarten_boxes.h"
#include "kgsummary/summary_program.h"

namespace inspection::kgsummary {

namespace {

// The edit boxes of the record panel and the fields they show.
constexpr auto box_fields = ui::kindergarten_box_fields(38);

constexpr int district_box = 1;
constexpr int verdict_box = 7;
constexpr int nature_box = 4;
constexpr int grade_box = 6;
// The display leaves the record's boxes 编辑框1 to 编辑框34 disabled: the bureau only reads them.
constexpr int last_read_only_box = 34;

}  // namespace

Commands::Commands(const QString& program_dir, RecordPanel& panel, QueryPanel& query,
                   WindowPanels& panels, ui::Dialogs& dialogs, const ui::Clock& clock)
    : bureau_(program_dir, summary_program(), dialogs, clock),
      panel_(panel),
      query_(query),
      panels_(panels),
      dialogs_(dialogs) {
    display_.add_free_text(kindergarten::district, panel_.drop_down(district_box));
    display_.add_date(kindergarten::founding_date, panel_.founding_date());
    for (const ui::BoxField& entry : box_fields)
        display_.add_text(entry.field, panel_.box(entry.box));
    display_.add_flag_group(kindergarten::verdicts, panel_.drop_down(verdict_box));
    // The window lists fewer natures than the record knows: the box names the stored one.
    display_.add_flag_name(kindergarten::natures, panel_.drop_down(nature_box),
                           kindergarten::nature_items());
    display_.add_flag_group(kindergarten::grades, panel_.drop_down(grade_box));
}

void Commands::display_record() {
    panels_.show_record_panel();
    panel_.drop_down(district_box)->setEnabled(false);
    panel_.drop_down(grade_box)->setEnabled(false);
    for (int box = 1; box <= last_read_only_box; ++box) panel_.box(box)->setEnabled(false);
    bureau_.show_record(display_);
}

void Commands::import_data() {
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
    bureau_.import_file(*chosen);
}

void Commands::verdict_operation() {
    bureau_.browser.set_position(1);
    display_record();
    // From now on only the verdict can be chosen; the display never enables the box again.
    panel_.drop_down(nature_box)->setEnabled(false);
}

void Commands::confirm() { bureau_.store_verdict(panel_.drop_down(verdict_box)->currentIndex()); }

void Commands::view_year_data(int year) {
    const std::optional<QString> archive = bureau_.layout.year_archive(year);
    if (!archive) {
        dialogs_.tell(QStringLiteral("对不起，没有找到你需要的数据！"));
        return;
    }
    bureau_.browser.point_at(*archive);
    display_record();
}

void Commands::browse_data() { display_record(); }

void Commands::query_data() { panels_.show_query_panel(); }

void Commands::find() {
    if (bureau_.find(query_.name_box()->text(), query_.code_box()->text())) display_record();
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

}  // namespace inspection::kgsummary
