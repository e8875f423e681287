/*
 * Turns named records into a result table of three columns, one row for each record in the order
 * given, and writes the heading with their count.
 */
#include "common/ui/season/named_record_table.h"

namespace inspection::ui {

analysis::ResultTable named_record_table(const QString& sheet_name,
                                         const std::vector<bureau::NamedRecord>& records) {
    analysis::ResultTable table{
        .sheet_name = sheet_name,
        .columns = {QStringLiteral("区县"), QStringLiteral("名称"), QStringLiteral("编码")},
        .widths = {10, 30, 12},
        .rows = {}};
    table.rows.reserve(records.size());
    for (const bureau::NamedRecord& record : records) {
        // The cells must keep the order of the columns above; the district goes in as its shown
        // text.
        table.rows.push_back({bureau::shown_district(record.district), record.name, record.code});
    }
    return table;
}

QString list_heading(const QString& what, std::size_t count) {
    return QStringLiteral("%1（%2）").arg(what).arg(count);
}

}  // namespace inspection::ui
