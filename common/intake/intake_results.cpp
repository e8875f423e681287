/*
 * Turns the outcome of an intake into rows, a line of counts and a table file. Rows are told apart
 * by the text of their result, so whatever fills or counts them must use the same constants.
 */
#include "common/intake/intake_results.h"

#include <algorithm>

namespace inspection::intake {

// The order is shared with the widths and the cells in write_intake_table; change all three
// together.
QStringList intake_columns() {
    return {QStringLiteral("文件"), QStringLiteral("区县"), QStringLiteral("名称"),
            QStringLiteral("编码"), QStringLiteral("结果"), QStringLiteral("原因")};
}

int IntakeResults::count(const QString& result) const {
    return static_cast<int>(std::count_if(
        rows.begin(), rows.end(), [&](const IntakeRow& row) { return row.result == result; }));
}

// Records missing from the summary come first and name the roster as their file; added ones follow
// and name the summary. Their reason stays empty.
std::vector<IntakeRow> completeness_rows(const bureau::Completeness& completeness,
                                         const QString& roster, const QString& summary) {
    std::vector<IntakeRow> rows;
    const auto add_all = [&](const std::vector<bureau::NamedRecord>& records, const QString& file,
                             const QString& result) {
        for (const bureau::NamedRecord& record : records) {
            rows.push_back({file, record.district, record.name, record.code, result, {}});
        }
    };
    add_all(completeness.not_reported, roster, result::not_reported);
    add_all(completeness.added, summary, result::added);
    return rows;
}

QString counts_text(const IntakeResults& results) {
    // A dry run counts the rows that would be imported in place of imported ones. Results with no
    // rows are still shown, with 0.
    QStringList shown = {results.dry_run ? result::would_import : result::imported,
                         result::duplicate, result::refused, result::other_year};
    // Without a roster these two are left out, not shown as 0, since nothing was compared.
    if (results.roster) shown += {result::not_reported, result::added};
    QStringList counts;
    for (const QString& result : shown) {
        counts.append(QStringLiteral("%1 %2").arg(result).arg(results.count(result)));
    }
    return counts.join(QStringLiteral("，"));
}

bool write_intake_table(const QString& path, analysis::ResultFormat format,
                        const std::vector<IntakeRow>& rows, const QString& sheet_name) {
    // Wide enough for a path, a name and a reason at a glance.
    analysis::ResultTable table{.sheet_name = sheet_name,
                                .columns = intake_columns(),
                                .widths = {48, 8, 30, 12, 8, 40},
                                .rows = {}};
    table.rows.reserve(rows.size());
    for (const IntakeRow& row : rows) {
        table.rows.push_back({row.file, row.district, row.name, row.code, row.result, row.reason});
    }
    return analysis::write_result_table(path, format, table);
}

}  // namespace inspection::intake
