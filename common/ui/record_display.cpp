/*
 * Fills a panel's controls from a list of field texts by walking a table. The add_ methods each
 * append an entry pairing a field or flag range with a control, and show() picks the way to fill
 * it by the entry's kind. That kind also decides the static_cast, so it must match the control's
 * real type. The controls are plain pointers and must outlive the calls to show() and clear().
 */
#include "common/ui/record_display.h"

#include "common/text/date_text.h"

namespace inspection::ui {

void show_free_text(QComboBox* box, const QString& text) {
    box->setEditable(true);
    box->setCurrentIndex(box->findText(text));
    // Must come last, since choosing an index changes the edit text; findText gives -1 for a text
    // not in the list.
    box->setEditText(text);
}

void RecordDisplay::add_text(int field, QLineEdit* box) {
    // A single field is stored as a range of one, so control_of can treat it like a flag group.
    entries_.push_back({Kind::text, {field, field}, box, {}});
}

void RecordDisplay::add_free_text(int field, QComboBox* box) {
    entries_.push_back({Kind::free_text, {field, field}, box, {}});
}

void RecordDisplay::add_date(int field, DateBox* box) {
    entries_.push_back({Kind::date, {field, field}, box, {}});
}

void RecordDisplay::add_flag_group(FieldRange group, QComboBox* box) {
    entries_.push_back({Kind::flag_group, group, box, {}});
}

void RecordDisplay::add_flag_name(FieldRange group, QComboBox* box, const QStringList& names) {
    entries_.push_back({Kind::flag_name, group, box, names});
}

void RecordDisplay::show(const QStringList& fields) const {
    const FieldText field = [&fields](int number) {
        // Field numbers start at 1, so field 3 is fields[2]; a number outside the list reads as
        // empty.
        return number >= 1 && number <= fields.size() ? fields[number - 1] : QString();
    };
    for (const Entry& entry : entries_) {
        const QString text = field(entry.fields.first);
        switch (entry.kind) {
            case Kind::text: {
                auto* box = static_cast<QLineEdit*>(entry.control);
                box->setText(text);
                // A text longer than its box shows its beginning, as it reads.
                box->setCursorPosition(0);
                break;
            }
            case Kind::free_text:
                show_free_text(static_cast<QComboBox*>(entry.control), text);
                break;
            case Kind::date:
                static_cast<DateBox*>(entry.control)->show_date(parse_date_text(text));
                break;
            case Kind::flag_group:
                static_cast<QComboBox*>(entry.control)
                    ->setCurrentIndex(chosen_item(entry.fields, field).value_or(-1));
                break;
            case Kind::flag_name: {
                const std::optional<int> item = chosen_item(entry.fields, field);
                show_free_text(static_cast<QComboBox*>(entry.control),
                               item && *item < entry.names.size() ? entry.names[*item] : QString());
                break;
            }
        }
    }
}

// With an empty list every field reads as empty.
void RecordDisplay::clear() const { show({}); }

// Entries are searched in the order they were added, so the first one covering the field wins.
QWidget* RecordDisplay::control_of(int field) const {
    for (const Entry& entry : entries_) {
        if (entry.fields.contains(field)) return entry.control;
    }
    return nullptr;
}

}  // namespace inspection::ui
