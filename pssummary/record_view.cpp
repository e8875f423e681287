#include "pssummary/record_view.h"

#include "common/record/preschool_fields.h"

namespace inspection::pssummary {

namespace {

constexpr int district_box = 1;
constexpr int verdict_box = 4;
// The drop-downs 属地 and 取得办班许可证 show no field and stay read-only.
constexpr int locality_box = 2;
constexpr int licence_box = 3;
constexpr int last_box = 17;

}  // namespace

RecordView::RecordView(ProgramState& state, RecordPanel& panel, WindowPanels& panels,
                       ui::Dialogs& dialogs)
    : state_(state), panel_(panel), panels_(panels), dialogs_(dialogs) {
    display_.add_free_text(preschool::district, panel_.drop_down(district_box));
    display_.add_text(preschool::name, panel_.box(1));
    display_.add_date(preschool::opening_date, panel_.opening_date());
    display_.add_flag_group(preschool::verdicts, panel_.drop_down(verdict_box));
    // 编辑框2 to 编辑框11 show the figures m7 to m16 in order.
    for (int field = preschool::classes; field <= preschool::certified_carers; ++field) {
        display_.add_text(field, panel_.box(field - preschool::classes + 2));
    }
    display_.add_text(preschool::care_fee, panel_.box(15));
    display_.add_text(preschool::legal_representative, panel_.box(16));
    display_.add_text(preschool::telephone, panel_.box(17));
}

void RecordView::display_record() {
    panels_.show_record_panel();
    for (int number : {district_box, locality_box, licence_box}) {
        panel_.drop_down(number)->setEnabled(false);
    }
    panel_.opening_date()->setEnabled(false);
    for (int box = 1; box <= last_box; ++box) panel_.box(box)->setEnabled(false);

    const QString file = state_.browser.current_record_file;
    const bureau::DisplayedRecord displayed = state_.browser.display_record();
    if (displayed.fields) {
        display_.show(*displayed.fields);
        return;
    }
    // No record to show: an empty panel, never the record shown before.
    display_.clear();
    dialogs_.tell(bureau::no_record_text(file, displayed));
}

}  // namespace inspection::pssummary
