/*
 * Words the completeness of an intake for the console: a count per district and, when there is a
 * roster, the list of those still missing. The roster decides the shape of the text, since without
 * one there is nothing to compare the counts with.
 */
#include "tools/bureautool/intake_console.h"

#include <QStringList>
#include <vector>

namespace inspection::bureautool {

QString completeness_text(const intake::IntakeResults& results) {
    QString text = results.roster ? QStringLiteral("\n区县\t已上报\t名册\n")
                                  : QStringLiteral("\n区县\t已上报\n");
    for (const bureau::DistrictCount& district : results.completeness.districts) {
        const QString name = bureau::shown_district(district.district);
        text += results.roster ? QStringLiteral("%1\t%2\t%3\n")
                                     .arg(name)
                                     .arg(district.in_summary)
                                     .arg(district.in_roster)
                               : QStringLiteral("%1\t%2\n").arg(name).arg(district.in_summary);
    }
    // The heading below is written even when nobody is missing, and then shows 0.
    if (!results.roster) return text;
    const std::vector<bureau::NamedRecord>& missing = results.completeness.not_reported;
    text += QStringLiteral("\n未上报（%1）：\n").arg(missing.size());
    for (const bureau::NamedRecord& record : missing) {
        QStringList names = {record.district, record.name};
        // A record without a code gets no third column, so its line does not end in an empty one.
        if (!record.code.isEmpty()) names.append(record.code);
        text += QStringLiteral("  ") + names.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

}  // namespace inspection::bureautool
