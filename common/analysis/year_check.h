#pragma once

#include <optional>

#include "common/analysis/record_check.h"
#include "common/analysis/year_archive_read.h"

namespace inspection::analysis {

// A check of a summary, and the archive it was compared with when one was asked for.
struct YearCheck {
    std::optional<CheckResults> results;     // nothing when a record could not be read
    std::optional<YearArchiveRead> archive;  // read when asked for, or why it could not be
};

// Checks every record of the engine's current file against the kind's rules and, when compare
// is set, compares them with the archive of year (the latest without a year). The archive is
// read on a thread of its own while the rules are checked. An archive that cannot be read adds
// nothing to the results.
YearCheck check_with_year(RecordEngine& engine, const ProgramLayout& layout, const RecordKind& kind,
                          bool compare, std::optional<int> year);

}  // namespace inspection::analysis
