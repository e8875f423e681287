/*
 * Converts between a flag group's fields and an item number counted from its first field.
 */
#include "common/record/field_range.h"

namespace inspection {

std::optional<int> chosen_item(FieldRange group, const FieldText& field) {
    for (int number = group.first; number <= group.last; ++number) {
        if (field(number) == QLatin1String("1")) return number - group.first;
    }
    return std::nullopt;
}

QString flag_text(FieldRange group, int item, int number) {
    // In the group 6 to 8 with item 1, only field 7 gets "1".
    return number == group.first + item ? QStringLiteral("1") : QString();
}

}  // namespace inspection
