/*
 * Lays a comparison of two years out as plain text: a tab-separated block of record counts, then
 * the records that appeared and those that disappeared.
 */
#include "tools/bureautool/comparison_console.h"

#include <vector>

#include "common/statistics/district_statistics.h"

namespace inspection::bureautool {

using analysis::year_text;

QString comparison_text(const analysis::ComparedYears& years) {
    QString text = QStringLiteral("%1：%2\n").arg(year_text(years.year), years.archive);
    text += QStringLiteral("区县\t本年记录数\t%1\t增减\n").arg(year_text(years.year));
    // Names and rows are matched by index, so this list needs a name for each row of years.now.
    const QStringList& names = statistics::statistics_names();
    for (std::size_t row = 0; row < years.now.rows(); ++row) {
        const bureau::Change change = analysis::records_change(years, row);
        text += QStringLiteral("%1\t%2\t%3\t%4\n")
                    .arg(names[qsizetype(row)])
                    .arg(change.now)
                    .arg(change.then)
                    .arg(change.difference);
    }
    const auto list = [&](const std::vector<bureau::NamedRecord>& records, const QString& what) {
        text += QStringLiteral("%1 %2 条\n").arg(what).arg(records.size());
        for (const bureau::NamedRecord& record : records) {
            // The three texts go into one arg call, which fills the places in a single pass: a
            // record name that itself contains %3 is left as it is.
            text += QStringLiteral("  %1\t%2\t%3\n").arg(record.district, record.name, record.code);
        }
    };
    list(years.comparison.appeared, analysis::appeared_text);
    list(years.comparison.disappeared, analysis::disappeared_text);
    return text;
}

}  // namespace inspection::bureautool
