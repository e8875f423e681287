#pragma once

#include <array>

#include "common/recordfile/record_engine.h"
#include "kgfill/entry_form.h"
#include "kgfill/record_slots.h"

namespace inspection::kgfill {

// An edit box 编辑框<box> and the slot and field it carries.
struct BoxField {
    int box;
    int slot;
};

// Every edit box that has a field, in slot order. 编辑框21 and 编辑框23 to 编辑框26 have none.
inline constexpr std::array<BoxField, 32> box_fields{{
    {1, 2},   {2, 3},   {3, 5},   {36, 21}, {37, 22}, {38, 23}, {4, 24},  {5, 25},
    {6, 26},  {7, 27},  {8, 28},  {9, 29},  {10, 30}, {11, 31}, {32, 32}, {12, 33},
    {13, 34}, {20, 35}, {22, 36}, {14, 37}, {15, 38}, {16, 39}, {17, 40}, {18, 41},
    {19, 42}, {27, 43}, {28, 44}, {31, 45}, {33, 46}, {29, 47}, {30, 48}, {34, 49},
}};

// The district 组合框1 carries slot 1 as its displayed text; the founding date 日期框1 slot 4.
inline constexpr int district_slot = 1;
inline constexpr int founding_date_slot = 4;

// A drop-down whose item k is stored as "1" in the k-th slot of a run of slots, the others empty.
struct FlagGroup {
    int drop_down;
    int first_slot;
    int item_count;
};
inline constexpr FlagGroup verdict_group{7, 6, 3};
inline constexpr FlagGroup nature_group{4, 9, 6};
inline constexpr FlagGroup grade_group{6, 15, 6};

// Form to slots for one group: the selected item's slot becomes "1", the others empty; with no
// selection the slots stay as they were.
void capture_flag_group(const EntryForm& form, const FlagGroup& group, RecordSlots& record_slots);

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
