#include "common/ui/season/named_record_table.h"

namespace inspection::ui {

analysis::ResultTable named_record_table(const RecordKind& kind, const QString& sheet_name,
                                         const std::vector<bureau::NamedRecord>& records) {
    analysis::ResultTable table{.sheet_name = sheet_name,
                                .columns = {QStringLiteral("区县"), QStringLiteral("名称")},
                                .widths = {10, 30},
                                .rows = {}};
    if (kind.code) {
        table.columns.append(QStringLiteral("编码"));
        table.widths.push_back(12);
    }
    table.rows.reserve(records.size());
    for (const bureau::NamedRecord& record : records) {
        QStringList row = {bureau::shown_district(record.district), record.name};
        if (kind.code) row.append(record.code);
        table.rows.push_back(std::move(row));
    }
    return table;
}

QString list_heading(const QString& what, std::size_t count) {
    return QStringLiteral("%1（%2）").arg(what).arg(count);
}

}  // namespace inspection::ui
