/*
 * Words the completeness part of an intake's console text. Whether the results hold a roster
 * decides between a table with the list of missing records and plain counts per district. The text
 * is returned and not printed, and both forms begin with a line break that sets them off from what
 * the caller put before.
 */
#include "tools/bureautool/intake_console.h"

#include <QStringList>
#include <vector>

#include "common/intake/completeness_table.h"

namespace inspection::bureautool {
namespace {

QString tab_separated(const QStringList& cells) {
    return cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
}

// Without a roster only how many records each district has in the summary.
QString summary_counts_text(const intake::IntakeResults& results) {
    QString text =
        QStringLiteral("\n") + tab_separated({QStringLiteral("区县"), QStringLiteral("汇总")});
    for (const bureau::DistrictCount& district : results.completeness.districts) {
        text += tab_separated(
            {bureau::shown_district(district.district), QString::number(district.in_summary)});
    }
    return text;
}

}  // namespace

QString completeness_text(const intake::IntakeResults& results) {
    if (!results.roster) return summary_counts_text(results);
    const analysis::ResultTable table = intake::completeness_table(results.completeness);
    QString text = QStringLiteral("\n") + tab_separated(table.columns);
    for (const QStringList& row : table.rows) text += tab_separated(row);
    const std::vector<bureau::NamedRecord>& missing = results.completeness.not_reported;
    // The heading appears even when nobody is missing, with 0 as its number and no lines below it.
    text += QStringLiteral("\n未上报（%1）：\n").arg(missing.size());
    for (const bureau::NamedRecord& record : missing) {
        QStringList names = {record.district, record.name};
        // Preschool classes have no code; the cell is left out so that their lines do not end in a
        // stray tab.
        if (!record.code.isEmpty()) names.append(record.code);
        text += QStringLiteral("  ") + tab_separated(names);
    }
    return text;
}

}  // namespace inspection::bureautool
