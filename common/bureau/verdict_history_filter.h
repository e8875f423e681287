#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "common/bureau/verdict_history.h"

namespace inspection::bureau {

// Which entries of the verdict history to show: those of one district, of records whose name or
// key holds a text (as 总览 filters), given within a range of days; what is not set admits all.
struct VerdictHistoryFilter {
    std::optional<QString> district;
    QString text;
    std::optional<QDate> from;  // the first day, inclusive
    std::optional<QDate> to;    // the last day, inclusive

    bool admits(const VerdictEntry& entry) const;
    // Whether anything is set, so that some entries may be left out.
    bool narrows() const { return district || !text.isEmpty() || from || to; }
};

// The entries the filter admits, in their order.
std::vector<VerdictEntry> filtered_entries(const std::vector<VerdictEntry>& entries,
                                           const VerdictHistoryFilter& filter);

}  // namespace inspection::bureau
