/*
 * Fills the record panel from one stored record and disables its numbered edit boxes and two
 * drop-downs. The constructor ties field numbers to controls once; display_record then switches
 * the window to the panel, reads the record at the browse position and passes its fields through
 * those ties. If the read yields no fields, the same ties are used to empty the controls and a
 * message follows.
 */
#include "kgsummary/record_view.h"

#include "common/record/kindergarten_fields.h"

namespace inspection::kgsummary {

namespace {

// The edit boxes of the record panel and the fields they show.
struct BoxField {
    int box;
    int field;
};
// Pairs are matched by number, so their order here does not affect what a box shows.
constexpr BoxField box_fields[] = {
    {1, kindergarten::name},
    {2, kindergarten::code},
    {3, kindergarten::licence_number},
    {38, kindergarten::site_area},
    {39, kindergarten::floor_area},
    {40, kindergarten::outdoor_area},
    {4, kindergarten::children},
    {5, kindergarten::senior_class},
    {6, kindergarten::middle_class},
    {7, kindergarten::junior_class},
    {8, kindergarten::girls},
    {9, kindergarten::inclusive_service},
    {10, kindergarten::migrant_children},
    {11, kindergarten::classes},
    {32, kindergarten::school_buses},
    {12, kindergarten::staff},
    {13, kindergarten::publicly_paid_staff},
    {20, kindergarten::teachers},
    {22, kindergarten::certified_teachers},
    {14, kindergarten::carers},
    {15, kindergarten::qualified_carers},
    {16, kindergarten::principals},
    {17, kindergarten::qualified_principals},
    {18, kindergarten::other_staff},
    {19, kindergarten::security_staff},
    {27, kindergarten::fee_document},
    {28, kindergarten::care_fee},
    {31, kindergarten::living_fee},
    {33, kindergarten::bus_fare},
    {29, kindergarten::address},
    {30, kindergarten::legal_representative},
    {34, kindergarten::telephone},
};

// Drop-downs are numbered apart from the edit boxes: 7 here is 组合框7, while 7 in box_fields is the
// edit box for junior_class.
constexpr int district_box = 1;
constexpr int verdict_box = 7;
constexpr int nature_box = 4;
constexpr int grade_box = 6;
// The display leaves the record's boxes 编辑框1 to 编辑框34 disabled: the bureau only reads them.
constexpr int last_read_only_box = 34;

}  // namespace

// The four references are kept, so their objects have to outlive this one.
RecordView::RecordView(ProgramState& state, RecordPanel& panel, WindowPanels& panels,
                       ui::Dialogs& dialogs)
    : state_(state), panel_(panel), panels_(panels), dialogs_(dialogs) {
    display_.add_free_text(kindergarten::district, panel_.drop_down(district_box));
    display_.add_date(kindergarten::founding_date, panel_.founding_date());
    for (const BoxField& entry : box_fields) display_.add_text(entry.field, panel_.box(entry.box));
    display_.add_flag_group(kindergarten::verdicts, panel_.drop_down(verdict_box));
    // The window lists fewer natures than the record knows: the box names the stored one.
    display_.add_flag_name(kindergarten::natures, panel_.drop_down(nature_box),
                           kindergarten::nature_items());
    display_.add_flag_group(kindergarten::grades, panel_.drop_down(grade_box));
}

void RecordView::display_record() {
    panels_.show_record_panel();
    panel_.drop_down(district_box)->setEnabled(false);
    panel_.drop_down(grade_box)->setEnabled(false);
    // The range includes numbers missing from box_fields, such as 21 and 23 to 26, so the panel
    // needs a box for every number from 1 to 34.
    for (int box = 1; box <= last_read_only_box; ++box) panel_.box(box)->setEnabled(false);

    // Copied before the read, so the message below names the file that was asked for even if the
    // call changes the browser's state.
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

}  // namespace inspection::kgsummary
