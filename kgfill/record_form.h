#pragma once

#include <array>

#include "common/record/kindergarten_fields.h"
#include "common/recordfile/record_engine.h"
#include "common/ui/kindergarten_boxes.h"
#include "kgfill/entry_form.h"
#include "kgfill/record_slots.h"

namespace inspection::kgfill {

using ui::BoxField;

// Every edit box that has a field, in field order; each carries the slot of its field's number.
// 编辑框21 and 编辑框23 to 编辑框26 have none.
inline constexpr std::array<BoxField, 32> box_fields = ui::kindergarten_box_fields(36);

// The edit box that carries a field; 0 for a field no box carries.
constexpr int box_of(int field) {
    for (const BoxField& entry : box_fields) {
        if (entry.field == field) return entry.box;
    }
    return 0;
}

// The text of a field as the form's boxes show it.
QString box_text(const EntryForm& form, int field);

// A drop-down 组合框<drop_down> whose item k is stored as "1" in the k-th field of a flag group.
struct FlagBox {
    int drop_down;
    FieldRange fields;
};
inline constexpr FlagBox verdict_box{7, kindergarten::verdicts};
inline constexpr FlagBox nature_box{4, kindergarten::natures};
inline constexpr FlagBox grade_box{6, kindergarten::grades};

// Form to slots for one group: the selected item's slot becomes "1", the others empty; with no
// selection the slots stay as they were.
void capture_flag_group(const EntryForm& form, const FlagBox& group, RecordSlots& record_slots);

// The founding date as the record stores it; empty while the picker shows no date.
QString founding_date_text(const EntryForm& form);

// Copies the whole form into the slots: the nature and grade groups, slots 5, 3, 2, 1 and 4,
// slots 21 to 49, and last the verdict group.
void capture_form(const EntryForm& form, RecordSlots& record_slots);

// Shows the current record of the current file in the form. Only the controls change: the slots
// keep their texts and no handler of the form runs. 组合框1 becomes editable, so that a district
// outside the list shows too, and stays so.
void load_record_into_form(const RecordEngine& engine, EntryForm& form);

// Empties every control that has a field, for a file that has no record to show. The slots keep
// their texts.
void clear_form(EntryForm& form);

}  // namespace inspection::kgfill
