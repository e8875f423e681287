/*
 * Turns the wanted field numbers into a table from field number to position, so that finding a
 * field's view needs no search.
 */
#include "common/recordfile/chosen_fields.h"

#include <algorithm>

namespace inspection {

ChosenFields::ChosenFields(std::vector<int> numbers, int field_count)
    : numbers_(std::move(numbers)), slot_(std::size_t(std::max(field_count, 0)) + 1, -1) {
    std::sort(numbers_.begin(), numbers_.end());
    numbers_.erase(std::unique(numbers_.begin(), numbers_.end()), numbers_.end());
    // With field_count 9, numbers 7, 3, 7 are now 3, 7: slot_[3] becomes 0 and slot_[7] becomes 1.
    for (std::size_t at = 0; at < numbers_.size(); ++at) {
        const int n = numbers_[at];
        if (n > 0 && n < int(slot_.size())) slot_[std::size_t(n)] = int(at);
    }
}

QUtf8StringView ChosenFields::view(FieldViews record, int n) const {
    const int at = n > 0 && n < int(slot_.size()) ? slot_[std::size_t(n)] : -1;
    return at < 0 || std::size_t(at) >= record.size() ? QUtf8StringView() : record[std::size_t(at)];
}

}  // namespace inspection
