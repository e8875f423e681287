/*
 * Lists a directory's files, sorts the names and returns the first that the wildcard matches.
 */
#include "common/files/first_match.h"

#include <QDir>
#include <QRegularExpression>

namespace inspection {

std::optional<QString> first_match(const QString& dir, const QString& pattern) {
    const QRegularExpression wildcard(QRegularExpression::wildcardToRegularExpression(pattern));
    QStringList names = QDir(dir).entryList(QDir::Files, QDir::NoSort);
    // Sorted here by character code, so the choice depends neither on directory order nor on
    // locale.
    names.sort(Qt::CaseSensitive);
    for (const QString& name : names) {
        if (wildcard.match(name).hasMatch()) return name;
    }
    return std::nullopt;
}

}  // namespace inspection
