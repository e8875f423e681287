/*
 * Lays out the roster comparison as a table of text cells, one row for the city and then one per
 * district in the order given.
 */
#include "common/intake/completeness_table.h"

#include "common/intake/intake_results.h"

namespace inspection::intake {
namespace {

QStringList figures_row(const QString& district, const bureau::DistrictCount& count) {
    return {district, QString::number(count.in_roster), QString::number(count.reported),
            QString::number(count.not_reported), QString::number(count.added)};
}

}  // namespace

analysis::ResultTable completeness_table(const bureau::Completeness& completeness) {
    // Columns, widths, figures and the cells of figures_row go by position, five of each; only the
    // district is not a figure.
    analysis::ResultTable table{
        .sheet_name = QStringLiteral("上报情况"),
        .columns = {QStringLiteral("区县"), QStringLiteral("名册"), QStringLiteral("已上报"),
                    result::not_reported, result::added},
        .widths = {10, 8, 8, 8, 8},
        .rows = {},
        .figures = {false, true, true, true, true}};
    // The city's row is computed from the same completeness, and its name is used as it comes,
    // while district names pass through shown_district.
    const bureau::DistrictCount city = bureau::city_count(completeness);
    table.rows.push_back(figures_row(city.district, city));
    for (const bureau::DistrictCount& district : completeness.districts) {
        table.rows.push_back(figures_row(bureau::shown_district(district.district), district));
    }
    return table;
}

}  // namespace inspection::intake
