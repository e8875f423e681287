/*
 * Settles on a year, finds its archive and reads it, returning early with the reason in error when
 * there is no archive to read.
 */
#include "common/analysis/year_archive_read.h"

#include <QDir>

#include "common/bureau/summary_failure.h"

namespace inspection::analysis {

YearArchiveRead read_year_archive(const ProgramLayout& layout, const RecordKind& kind,
                                  std::optional<int> year) {
    YearArchiveRead read;
    if (!year) {
        const std::vector<int> years = layout.archive_years();
        if (years.empty()) {
            read.error = QStringLiteral("历年数据中没有存档（%1）")
                             .arg(QDir::toNativeSeparators(
                                 layout.in_archive_dir(QStringLiteral("*年*.edb"))));
            return read;
        }
        // Taking the last entry as the latest year relies on archive_years listing them in
        // ascending order.
        year = years.back();
    }
    // Set before the lookup, so a missing archive still reports which year was meant; year stays 0
    // only when no archive exists to choose from.
    read.year = *year;
    const std::optional<QString> archive = layout.year_archive(*year);
    if (!archive) {
        read.error = bureau::archive_missing_text(layout, *year);
        return read;
    }
    EarlierYearRead earlier = read_earlier_year(layout, kind, *archive);
    if (earlier.error == OpenError::unreadable) {
        read.error = bureau::archive_unread_text(*year, *archive);
    } else if (earlier.error != OpenError::none) {
        read.error = bureau::archive_unopened_text(*year, *archive, earlier.error);
    }
    read.earlier = std::move(earlier.year);
    return read;
}

}  // namespace inspection::analysis
