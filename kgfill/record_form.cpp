/*
 * Carries the record between the form's controls and its texts, in both directions. capture_form
 * reads the controls into slots, load_record_into_form shows the engine's current record, and
 * clear_form empties the same controls. All three work from the box_fields table and the three
 * flag groups, and treat the district and the founding date apart because no edit box holds them.
 * A field added to the form has to be covered in all three.
 */
#include "kgfill/record_form.h"

#include "common/text/date_text.h"
#include "common/ui/record_display.h"

namespace inspection::kgfill {

namespace {

// Record to form for one group: the first field that is exactly "1" selects its item; with none
// the selection stays as it was.
void show_flag_group(const FieldText& field, const FlagBox& group, EntryForm& form) {
    if (const std::optional<int> item = chosen_item(group.fields, field)) {
        form.drop_down(group.drop_down)->setCurrentIndex(*item);
    }
}

}  // namespace

QString box_text(const EntryForm& form, int field) {
    const int box = box_of(field);
    return box == 0 ? QString() : form.box(box)->text();
}

void capture_flag_group(const EntryForm& form, const FlagBox& group, RecordSlots& record_slots) {
    const int selected = form.drop_down(group.drop_down)->currentIndex();
    // A drop-down without a selection has index -1.
    if (selected < 0) return;
    // Every slot of the group is written, not just the chosen one, so changing the selection also
    // removes the "1" of the earlier choice.
    for (int n = group.fields.first; n <= group.fields.last; ++n) {
        record_slots[n] = flag_text(group.fields, selected, n);
    }
}

QString founding_date_text(const EntryForm& form) {
    const std::optional<QDate> date = form.founding_date()->shown_date();
    return date ? date_text(*date) : QString();
}

void capture_form(const EntryForm& form, RecordSlots& record_slots) {
    using namespace kindergarten;
    capture_flag_group(form, nature_box, record_slots);
    capture_flag_group(form, grade_box, record_slots);
    for (int field : {licence_number, code, name}) record_slots[field] = box_text(form, field);
    record_slots[district] = form.district()->currentText();
    record_slots[founding_date] = founding_date_text(form);
    for (const BoxField& entry : box_fields) {
        // Of the 32 entries of box_fields, three are the licence number, code and name copied
        // above; the other 29 are slots 21 to 49. The test keeps the three from being copied
        // twice.
        if (entry.field >= site_area) record_slots[entry.field] = form.box(entry.box)->text();
    }
    capture_flag_group(form, verdict_box, record_slots);
}

void load_record_into_form(const RecordEngine& engine, EntryForm& form) {
    // Reads whichever record is current in the engine, so a file must be open with a record in it;
    // show_opened_record tests both before it calls.
    const FieldText field = [&engine](int n) { return engine.read_field(n); };
    ui::show_free_text(form.district(), field(kindergarten::district));
    for (const BoxField& entry : box_fields) form.box(entry.box)->setText(field(entry.field));
    form.founding_date()->show_date(parse_date_text(field(kindergarten::founding_date)));
    for (const FlagBox& group : {verdict_box, nature_box, grade_box}) {
        show_flag_group(field, group, form);
    }
}

void clear_form(EntryForm& form) {
    QComboBox* district = form.district();
    district->setCurrentIndex(-1);
    // Needed for a district outside the list: it is free text with index -1 already, so setting
    // the index to -1 again would not remove it.
    if (district->isEditable()) district->setEditText(QString());
    for (const BoxField& entry : box_fields) form.box(entry.box)->clear();
    form.founding_date()->show_date(std::nullopt);
    for (const FlagBox& group : {verdict_box, nature_box, grade_box}) {
        form.drop_down(group.drop_down)->setCurrentIndex(-1);
    }
}

}  // namespace inspection::kgfill
