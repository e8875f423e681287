/*
 * Narrows the history to the entries that pass a filter and lays entries out as a result table.
 * Filtering and table building are separate steps: the table shows just the entries it is handed,
 * in their order. The kind decides whether there is a code column.
 */
#include "common/bureau/verdict_history_table.h"

#include <algorithm>
#include <iterator>

namespace inspection::bureau {

// An invalid from or to means no bound on that side. The district must match exactly, while the
// text may stand anywhere in name or key, in either case.
bool passes(const VerdictEntry& entry, const VerdictHistoryFilter& filter) {
    if (filter.district && entry.district != *filter.district) return false;
    const QDate day = entry.time.date();
    if (filter.from.isValid() && day < filter.from) return false;
    if (filter.to.isValid() && day > filter.to) return false;
    return filter.text.isEmpty() || entry.name.contains(filter.text, Qt::CaseInsensitive) ||
           entry.key.contains(filter.text, Qt::CaseInsensitive);
}

std::vector<VerdictEntry> filtered_history(const std::vector<VerdictEntry>& entries,
                                           const VerdictHistoryFilter& filter) {
    std::vector<VerdictEntry> passed;
    std::copy_if(entries.begin(), entries.end(), std::back_inserter(passed),
                 [&filter](const VerdictEntry& entry) { return passes(entry, filter); });
    return passed;
}

analysis::ResultTable verdict_history_table(const RecordKind& kind,
                                            const std::vector<VerdictEntry>& entries) {
    // Columns, widths and the cells of each row must grow in step, nine with the code and eight
    // without; a column added to one has to be added to all three at the same place.
    const bool with_code = kind.code.has_value();
    analysis::ResultTable table{
        .sheet_name = QStringLiteral("年检记录"),
        .columns = {QStringLiteral("时间"), QStringLiteral("用户"), QStringLiteral("程序")},
        .widths = {20, 12, 10},
        .rows = {},
        .figures = {}};
    if (with_code) {
        table.columns << QStringLiteral("编码");
        table.widths.push_back(12);
    }
    table.columns << QStringLiteral("名称") << QStringLiteral("区县") << QStringLiteral("原结果")
                  << QStringLiteral("新结果") << QStringLiteral("年检日期");
    table.widths.insert(table.widths.end(), {30, 10, 10, 10, 16});
    table.rows.reserve(entries.size());
    for (const VerdictEntry& entry : entries) {
        // An invalid time gives an empty cell.
        QStringList row{entry.time.toString(verdict_time_format), entry.user, entry.program};
        if (with_code) row << entry.key;
        row << entry.name << entry.district
            << (entry.before.isEmpty() ? QStringLiteral("未年检") : entry.before) << entry.after
            << entry.date;
        table.rows.push_back(std::move(row));
    }
    return table;
}

QString verdict_history_unread_text(const ProgramLayout& layout, OpenError error) {
    // Both places are filled in one call, so a "%2" within the path is left as it stands.
    return QStringLiteral("年检记录文件无法读取：%1：%2")
        .arg(verdict_history_file(layout), describe(error));
}

}  // namespace inspection::bureau
