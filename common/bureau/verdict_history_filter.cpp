/*
 * Tests entries against the set conditions, all of which must hold, and copies those admitted into
 * a new list, leaving the source as it was.
 */
#include "common/bureau/verdict_history_filter.h"

#include <algorithm>
#include <iterator>

namespace inspection::bureau {

bool VerdictHistoryFilter::admits(const VerdictEntry& entry) const {
    if (district && entry.district != *district) return false;
    // Only the day counts, so an entry made at 23:59:59 on the last day is still admitted, and
    // equal from and to admit one whole day.
    const QDate day = entry.time.date();
    // An entry whose time cannot be read lies in no range.
    if ((from || to) && !day.isValid()) return false;
    if (from && day < *from) return false;
    if (to && day > *to) return false;
    if (text.isEmpty()) return true;
    return entry.name.contains(text, Qt::CaseInsensitive) ||
           entry.key.contains(text, Qt::CaseInsensitive);
}

std::vector<VerdictEntry> filtered_entries(const std::vector<VerdictEntry>& entries,
                                           const VerdictHistoryFilter& filter) {
    std::vector<VerdictEntry> admitted;
    std::copy_if(entries.begin(), entries.end(), std::back_inserter(admitted),
                 [&](const VerdictEntry& entry) { return filter.admits(entry); });
    return admitted;
}

}  // namespace inspection::bureau
