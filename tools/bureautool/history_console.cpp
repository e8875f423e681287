/*
 * Turns table rows and entry counts into console text. Rows gather in one buffer that is flushed
 * as it fills and once more at the end.
 */
#include "tools/bureautool/history_console.h"

#include "common/console/standard_streams.h"

namespace inspection::bureautool {

bool write_table_text(const QStringList& columns, const analysis::ResultRows& rows,
                      const QString& ending) {
    constexpr qsizetype chunk = 1 << 20;
    QByteArray pending = (columns.join(QLatin1Char('\t')) + QLatin1Char('\n')).toUtf8();
    bool written = true;
    rows([&](const QStringList& row) {
        pending += (row.join(QLatin1Char('\t')) + QLatin1Char('\n')).toUtf8();
        if (pending.size() < chunk) return;
        // After one failed write the && skips the later ones, but rows still arrive and the buffer
        // is still emptied, so it cannot grow without limit.
        written = written && write_stdout(pending);
        pending.resize(0);
    });
    return written && write_stdout(pending + ending.toUtf8());
}

QString history_count_text(std::size_t shown, std::size_t recorded, bool filtered) {
    // An empty history gets this line with or without a filter. Otherwise 3 shown of 10 recorded
    // names both numbers only when filtered.
    if (recorded == 0) return QStringLiteral("尚无年检记录。\n");
    if (!filtered) return QStringLiteral("共 %1 条年检记录。\n").arg(recorded);
    return QStringLiteral("符合条件的 %1 条，共 %2 条年检记录。\n").arg(shown).arg(recorded);
}

}  // namespace inspection::bureautool
