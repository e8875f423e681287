/*
 * Builds the wording in which verdict commands name records and explain why nothing was stored.
 * Both lists of records go through listed, which decides how many are named; changed_verdicts_text
 * first joins each record's label to what it holds now.
 */
#include "common/bureau/verdict_texts.h"

#include <QDir>

namespace inspection::bureau {
namespace {

// How many records a question or message names before it only counts the rest.
constexpr qsizetype named_at_most = 3;

// A single text stands alone, without a count. With three, all are named and followed by "共 3";
// with four, the first three are named and followed by "等 4", the number being the total and not
// the rest.
QString listed(const QStringList& texts, const QString& unit) {
    if (texts.size() == 1) return texts.front();
    const QString first = texts.first(std::min(texts.size(), named_at_most)).join(u'、');
    return texts.size() <= named_at_most
               ? QStringLiteral("%1共 %2 %3").arg(first).arg(texts.size()).arg(unit)
               : QStringLiteral("%1等 %2 %3").arg(first).arg(texts.size()).arg(unit);
}

QString held_now(const ChangedVerdict& changed) {
    if (changed.verdict.isEmpty()) return QStringLiteral("现为未年检");
    if (changed.verdict_date.isEmpty()) return QStringLiteral("现为“%1”").arg(changed.verdict);
    return QStringLiteral("现为“%1”，%2").arg(changed.verdict, changed.verdict_date);
}

}  // namespace

QString record_label(const QString& name, const QString& key) {
    if (!name.isEmpty()) return name;
    return key.isEmpty() ? QStringLiteral("（无名称）") : key;
}

QString named_records_text(const QStringList& names, const QString& unit) {
    return listed(names, unit);
}

QString changed_verdicts_text(const std::vector<ChangedVerdict>& changed, const QString& unit) {
    QStringList texts;
    for (const ChangedVerdict& one : changed) {
        texts.append(
            QStringLiteral("%1（%2）").arg(record_label(one.name, one.key), held_now(one)));
    }
    return listed(texts, unit);
}

QString verdict_history_unjoined_text(const QString& path, OpenError error) {
    // The text of describe runs straight into the last sentence, so it has to bring its own
    // closing punctuation.
    return QStringLiteral("年检结果没有保存：年检记录文件 %1 无法打开：%2汇总数据没有改变。")
        .arg(QDir::toNativeSeparators(path), describe(error));
}

}  // namespace inspection::bureau
