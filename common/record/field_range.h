#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace inspection {

// Field numbers first to last of a record, both included.
struct FieldRange {
    int first;
    int last;

    constexpr int size() const { return last - first + 1; }
    constexpr bool contains(int number) const { return number >= first && number <= last; }
};

// The text of field number n of one record, however the record is held (a file, a form, slots).
using FieldText = std::function<QString(int number)>;

// A flag group: a drop-down choice stored as "1" in the chosen item's field and empty text in
// the others. The chosen item (from 0) is the first whose field is exactly "1"; nothing when no
// field is.
std::optional<int> chosen_item(FieldRange group, const FieldText& field);

// The text of a group's field number when item (from 0) is chosen.
QString flag_text(FieldRange group, int item, int number);

}  // namespace inspection
