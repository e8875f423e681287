#include "kgfill/record_form.h"

#include "common/text/date_text.h"

namespace inspection::kgfill {

namespace {

QString text_of_slot(const EntryForm& form, int slot) {
    for (const BoxField& field : box_fields) {
        if (field.slot == slot) return form.box(field.box)->text();
    }
    return {};
}

// Record to form for one group: the first field that is exactly "1" selects its item; with none
// the selection stays as it was.
void show_flag_group(const RecordEngine& engine, const FlagGroup& group, EntryForm& form) {
    for (int k = 0; k < group.item_count; ++k) {
        if (engine.read_field(field_name(group.first_slot + k)) == QLatin1String("1")) {
            form.drop_down(group.drop_down)->setCurrentIndex(k);
            return;
        }
    }
}

void show_district(EntryForm& form, const QString& district) {
    QComboBox* box = form.district();
    box->setEditable(true);
    box->setCurrentIndex(box->findText(district));
    box->setEditText(district);
}

}  // namespace

void capture_flag_group(const EntryForm& form, const FlagGroup& group, RecordSlots& record_slots) {
    const int selected = form.drop_down(group.drop_down)->currentIndex();
    if (selected < 0) return;
    for (int k = 0; k < group.item_count; ++k) {
        record_slots[group.first_slot + k] = k == selected ? QStringLiteral("1") : QString();
    }
}

QString founding_date_text(const EntryForm& form) {
    const std::optional<QDate> date = form.founding_date()->shown_date();
    return date ? date_text(*date) : QString();
}

void capture_form(const EntryForm& form, RecordSlots& record_slots) {
    capture_flag_group(form, nature_group, record_slots);
    capture_flag_group(form, grade_group, record_slots);
    for (int slot : {5, 3, 2}) record_slots[slot] = text_of_slot(form, slot);
    record_slots[district_slot] = form.district()->currentText();
    record_slots[founding_date_slot] = founding_date_text(form);
    for (const BoxField& field : box_fields) {
        if (field.slot >= 21) record_slots[field.slot] = form.box(field.box)->text();
    }
    capture_flag_group(form, verdict_group, record_slots);
}

void load_record_into_form(const RecordEngine& engine, EntryForm& form) {
    show_district(form, engine.read_field(field_name(district_slot)));
    for (const BoxField& field : box_fields) {
        form.box(field.box)->setText(engine.read_field(field_name(field.slot)));
    }
    form.founding_date()->show_date(
        parse_date_text(engine.read_field(field_name(founding_date_slot))));
    for (const FlagGroup& group : {verdict_group, nature_group, grade_group}) {
        show_flag_group(engine, group, form);
    }
}

void clear_form(EntryForm& form) {
    QComboBox* district = form.district();
    district->setCurrentIndex(-1);
    if (district->isEditable()) district->setEditText(QString());
    for (const BoxField& field : box_fields) form.box(field.box)->clear();
    form.founding_date()->show_date(std::nullopt);
    for (const FlagGroup& group : {verdict_group, nature_group, grade_group}) {
        form.drop_down(group.drop_down)->setCurrentIndex(-1);
    }
}

}  // namespace inspection::kgfill
