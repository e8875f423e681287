/*
 * Runs the rule check and the reading of the archive side by side, then joins them for the
 * comparison.
 */
#include "common/analysis/year_check.h"

#include <future>

namespace inspection::analysis {

YearCheck check_with_year(RecordEngine& engine, const ProgramLayout& layout, const RecordKind& kind,
                          bool compare, std::optional<int> year) {
    std::future<YearArchiveRead> reading;
    if (compare) {
        // The task borrows layout and kind, which stay valid because a future from std::async
        // waits in its destructor. The engine is used on the calling thread alone.
        reading = std::async(std::launch::async, [&layout, &kind, year] {
            return read_year_archive(layout, kind, year);
        });
    }
    YearCheck check{.results = check_records(engine, kind), .archive = std::nullopt};
    if (!compare) return check;
    check.archive = reading.get();
    if (check.results && check.archive->earlier &&
        !compare_with_year(engine, *check.results, check.archive->year, *check.archive->earlier)) {
        // Missing results mean an unreadable record, so the finished rule check is dropped as
        // well.
        check.results.reset();
    }
    return check;
}

}  // namespace inspection::analysis
