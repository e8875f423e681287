#include "kgfill/field_checks.h"

#include "common/record/kindergarten_rules.h"
#include "common/ui/user_focus_leave.h"
#include "kgfill/record_form.h"

namespace inspection::kgfill {

namespace {

using namespace kindergarten;

// Fields whose boxes only copy their text into their slot.
constexpr int store_only_fields[] = {name,
                                     code,
                                     children,
                                     senior_class,
                                     middle_class,
                                     junior_class,
                                     publicly_paid_staff,
                                     qualified_carers,
                                     qualified_principals,
                                     security_staff,
                                     certified_teachers,
                                     fee_document,
                                     legal_representative,
                                     telephone};

// The part–whole rules tested by a box placed after the pair: leaving it stores its own text,
// then warns when the part exceeds the whole as the slots hold them.
struct RelationCheck {
    int field;  // the box's
    int part;   // the rule's
};
constexpr RelationCheck relation_checks[] = {
    {inclusive_service, girls},          {migrant_children, inclusive_service},
    {carers, publicly_paid_staff},       {principals, qualified_carers},
    {other_staff, qualified_principals}, {teachers, security_staff},
};

}  // namespace

FieldChecks::FieldChecks(EntryForm& form, RecordSlots& record_slots, ui::Dialogs& dialogs)
    : form_(form), slots_(record_slots), dialogs_(dialogs) {
    for (int field : store_only_fields) {
        ui::on_user_focus_leave(form_.box(box_of(field)), [this, field] { store(field); });
    }
    // The rules are static tables: the handlers keep pointers into them.
    for (const RangeRule& rule : range_rules()) {
        ui::on_user_focus_leave(form_.box(box_of(rule.field)),
                                [this, rule = &rule] { leave_range_box(*rule); });
    }
    for (const RelationCheck& check : relation_checks) {
        ui::on_user_focus_leave(form_.box(box_of(check.field)),
                                [this, field = check.field, rule = &part_rule(check.part)] {
                                    leave_relation_box(field, *rule);
                                });
    }
    ui::on_user_focus_leave(form_.box(box_of(licence_number)), [this] { leave_licence_box(); });
    ui::on_user_focus_leave(form_.box(box_of(girls)), [this] { leave_girls_box(); });
    ui::on_user_focus_leave(form_.box(box_of(staff)), [this] { leave_all_staff_box(); });
    ui::on_user_focus_leave(form_.box(box_of(address)), [this] { leave_address_box(); });

    QComboBox* district_box = form_.district();
    QObject::connect(district_box, &QComboBox::activated, district_box,
                     [this, district_box] { slots_[district] = district_box->currentText(); });
    for (const FlagBox& group : {verdict_box, nature_box, grade_box}) {
        QComboBox* drop_down = form_.drop_down(group.drop_down);
        QObject::connect(drop_down, &QComboBox::activated, drop_down,
                         [this, group] { capture_flag_group(form_, group, slots_); });
    }
}

void FieldChecks::store(int field) { slots_[field] = box_text(form_, field); }

void FieldChecks::warn(const char* title, const char* text) {
    dialogs_.tell(QString::fromUtf8(text), QString::fromUtf8(title));
}

FieldText FieldChecks::slot_text() const {
    return [this](int field) { return slots_[field]; };
}

void FieldChecks::warn_when_broken(const auto& rule) {
    if (breaks(rule, slot_text())) warn(rule.title, rule.text);
}

void FieldChecks::leave_range_box(const RangeRule& rule) {
    store(rule.field);
    warn_when_broken(rule);
}

void FieldChecks::leave_relation_box(int field, const PartRule& rule) {
    store(field);
    warn_when_broken(rule);
}

// 编辑框3, the licence number, also carries the founding date into its slot: the picker has no
// handler of its own.
void FieldChecks::leave_licence_box() {
    store(licence_number);
    slots_[founding_date] = founding_date_text(form_);
}

// 编辑框8, the girls: the classes must add up to the children enrolled; tested before the
// girls' own figure is stored.
void FieldChecks::leave_girls_box() {
    warn_when_broken(class_balance());
    store(girls);
}

// 编辑框12, all staff: the first box after 园所基本情况, so it also asks for that group's
// drop-downs and compares the migrant workers' children with the children enrolled.
void FieldChecks::leave_all_staff_box() {
    store(staff);
    if (form_.drop_down(nature_box.drop_down)->currentIndex() < 0 ||
        form_.drop_down(grade_box.drop_down)->currentIndex() < 0) {
        warn("错误提示", "园所基本情况未填写完善，请重新填写！");
    }
    warn_when_broken(part_rule(migrant_children));
}

// 编辑框29, the address: tests the fee block again, each test on its own; the bus fare's box is
// read into its slot before its test (the other tests do not read it).
void FieldChecks::leave_address_box() {
    store(address);
    store(bus_fare);
    for (const RangeRule& rule : fee_recheck_rules()) warn_when_broken(rule);
}

}  // namespace inspection::kgfill
