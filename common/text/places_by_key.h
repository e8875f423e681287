#pragma once

#include <algorithm>
#include <numeric>
#include <vector>

namespace inspection {

// The place of each key among keys ordered by less: equal keys share a place, and the places
// count up from 0 without gaps.
template <typename Key, typename Less>
std::vector<int> places_by_key(const std::vector<Key>& keys, Less less) {
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    // A merge sort: it compares keys fewer times than std::sort, and comparing them is the cost.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return less(keys[std::size_t(a)], keys[std::size_t(b)]);
    });
    std::vector<int> places(keys.size());
    int place = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i > 0 && less(keys[std::size_t(order[i - 1])], keys[std::size_t(order[i])])) ++place;
        places[std::size_t(order[i])] = place;
    }
    return places;
}

}  // namespace inspection
