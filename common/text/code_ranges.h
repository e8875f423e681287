#pragma once

#include <algorithm>
#include <iterator>
#include <span>

namespace inspection {

// The code points first to last.
struct CodeRange {
    char32_t first;
    char32_t last;
};

// Whether c is in one of ranges, which ascend without overlapping.
inline bool in_ranges(std::span<const CodeRange> ranges, char32_t c) {
    const auto after =
        std::upper_bound(ranges.begin(), ranges.end(), c,
                         [](char32_t code, const CodeRange& range) { return code < range.first; });
    return after != ranges.begin() && c <= std::prev(after)->last;
}

}  // namespace inspection
