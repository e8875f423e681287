/*
 * Turns a result table into tab-separated console text and words the count line that follows it.
 */
#include "tools/bureautool/history_console.h"

namespace inspection::bureautool {

QString table_text(const analysis::ResultTable& table) {
    QString text = table.columns.join(QLatin1Char('\t')) + QLatin1Char('\n');
    for (const QStringList& row : table.rows)
        text += row.join(QLatin1Char('\t')) + QLatin1Char('\n');
    return text;
}

QString history_count_text(std::size_t shown, std::size_t recorded, bool filtered) {
    // Tested before the filter: with nothing recorded, the line says so even when conditions were
    // given.
    if (recorded == 0) return QStringLiteral("尚无年检记录。\n");
    if (!filtered) return QStringLiteral("共 %1 条年检记录。\n").arg(recorded);
    return QStringLiteral("符合条件的 %1 条，共 %2 条年检记录。\n").arg(shown).arg(recorded);
}

}  // namespace inspection::bureautool
