/*
 * Ties the change signals of the form's controls to one flag, searching each group box at all
 * depths, once, during construction; a control added later would go unnoticed.
 */
#include "kgfill/typed_changes.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

namespace inspection::kgfill {

TypedChanges::TypedChanges(const EntryForm& form) {
    // Every kind of change counts, however it was made (typing, pasting, undoing, the calendar).
    for (QGroupBox* group : form.groups()) {
        for (QLineEdit* box : group->findChildren<QLineEdit*>()) {
            connect(box, &QLineEdit::textChanged, this, &TypedChanges::note);
        }
        for (QComboBox* drop_down : group->findChildren<QComboBox*>()) {
            // Both signals are needed: text typed into an editable drop-down can change without
            // the selected index changing.
            connect(drop_down, &QComboBox::currentIndexChanged, this, &TypedChanges::note);
            connect(drop_down, &QComboBox::editTextChanged, this, &TypedChanges::note);
        }
        for (QDateEdit* date : group->findChildren<QDateEdit*>()) {
            connect(date, &QDateEdit::dateChanged, this, &TypedChanges::note);
        }
    }
}

}  // namespace inspection::kgfill
