#pragma once

#include "common/record/record_rules.h"
#include "common/ui/dialogs.h"
#include "kgfill/entry_form.h"
#include "kgfill/record_slots.h"

namespace inspection::kgfill {

// The handlers of the record form. When the user leaves an edit box, it copies its text into its
// slot and many boxes then test figures: their own range, or a part against its whole compared
// in the slots once both boxes have been passed. When the user picks a drop-down item, its slots
// follow. Warnings are message boxes with a title and an OK button; they never block anything.
class FieldChecks {
public:
    // Binds every handler to its control.
    FieldChecks(EntryForm& form, RecordSlots& record_slots, ui::Dialogs& dialogs);

private:
    // Copies the text of the field's box into its slot.
    void store(int field);
    // The slots as a record's fields, for the rules.
    FieldText slot_text() const;
    void warn(const char* title, const char* text);
    // Warns with the rule's own title and text when the slots break it.
    void warn_when_broken(const auto& rule);

    void leave_range_box(const RangeRule& rule);
    // Stores the text of the box of field, then tests the rule.
    void leave_relation_box(int field, const PartRule& rule);
    void leave_licence_box();
    void leave_girls_box();
    void leave_all_staff_box();
    void leave_address_box();

    EntryForm& form_;
    RecordSlots& slots_;
    ui::Dialogs& dialogs_;
};

}  // namespace inspection::kgfill
