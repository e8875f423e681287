/*
 * Lays out verdict history entries as table rows, with a code column only for kinds that have a
 * code. The head and the rows each test kind.code and must stay in step: nine cells with it, eight
 * without. The held table is built from the same two functions, so it matches the rows handed out
 * singly.
 */
#include "common/analysis/verdict_history_table.h"

#include "common/text/shared_texts.h"

namespace inspection::analysis {
namespace {

QString verdict_or_none(const QString& verdict) {
    return verdict.isEmpty() ? QStringLiteral("未年检") : verdict;
}

}  // namespace

ResultTable verdict_history_head(const RecordKind& kind) {
    // No column is marked in figures, so the workbook gets codes and dates as text, a code's
    // leading zeros included.
    ResultTable table{
        .sheet_name = QStringLiteral("年检记录"),
        .columns = {QStringLiteral("时间"), QStringLiteral("用户"), QStringLiteral("程序"),
                    QStringLiteral("区县"), QStringLiteral("名称")},
        .widths = {20, 12, 10, 10, 30},
        .rows = {}};
    if (kind.code) {
        table.columns.append(QStringLiteral("编码"));
        table.widths.push_back(12);
    }
    table.columns +=
        {QStringLiteral("原结果"), QStringLiteral("新结果"), QStringLiteral("年检日期")};
    table.widths.insert(table.widths.end(), {10, 10, 12});
    return table;
}

void for_each_verdict_history_row(const RecordKind& kind,
                                  const std::vector<bureau::VerdictEntry>& entries,
                                  const std::function<void(const QStringList& row)>& take) {
    const bool coded = kind.code.has_value();
    // One list is refilled for every entry, so a take that keeps a row must copy it.
    QStringList row;
    for (const bureau::VerdictEntry& entry : entries) {
        row = {bureau::verdict_time_text(entry.time), entry.user, entry.program, entry.district,
               entry.name};
        if (coded) row.append(entry.key);
        row += {verdict_or_none(entry.before), verdict_or_none(entry.after), entry.date};
        take(row);
    }
}

ResultTable verdict_history_table(const RecordKind& kind,
                                  const std::vector<bureau::VerdictEntry>& entries) {
    ResultTable table = verdict_history_head(kind);
    table.rows.reserve(entries.size());
    // The verdicts given at once share their time: its text is held once.
    SharedTexts times;
    for_each_verdict_history_row(kind, entries, [&table, &times](const QStringList& row) {
        QStringList& held = table.rows.emplace_back(row);
        held[0] = times.shared(row[0]);
    });
    return table;
}

}  // namespace inspection::analysis
