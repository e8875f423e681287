#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <vector>

#include "common/record/field_range.h"
#include "common/ui/date_box.h"

namespace inspection::ui {

// Shows text in a drop-down whether or not it is one of its items: the box is made editable for
// that and stays so.
void show_free_text(QComboBox* box, const QString& text);

// Shows a record in the controls of a read-only record panel, by a table of which control shows
// which field. Only the controls change; no handler runs.
class RecordDisplay {
public:
    // An edit box showing a field's text as stored.
    void add_text(int field, QLineEdit* box);
    // A drop-down showing a field's text whether or not it is one of its items; it is made
    // editable for that and stays so.
    void add_free_text(int field, QComboBox* box);
    // A date picker showing a field's date text; blank when the text is empty or no date.
    void add_date(int field, DateBox* box);
    // A drop-down selecting the item of the first flag of a group that is "1".
    void add_flag_group(FieldRange group, QComboBox* box);
    // A drop-down showing, as text, the name of the first flag of a group that is "1": for a
    // group with more flags than the drop-down has items.
    void add_flag_name(FieldRange group, QComboBox* box, const QStringList& names);

    // Fills every control from the fields (m1 first). A flag group with no "1" shows no choice.
    void show(const QStringList& fields) const;
    // Empties every control: a record panel that shows no record.
    void clear() const;
    // The control that shows field; none when no control shows it.
    QWidget* control_of(int field) const;

private:
    enum class Kind { text, free_text, date, flag_group, flag_name };
    struct Entry {
        Kind kind;
        FieldRange fields;
        QWidget* control;
        QStringList names;
    };
    std::vector<Entry> entries_;
};

}  // namespace inspection::ui
