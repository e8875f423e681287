/*
 * Writes a date as text and reads such a text back, the pattern checking its shape and QDate the
 * calendar.
 */
#include "common/text/date_text.h"

#include <QRegularExpression>

namespace inspection {

QString date_text(const QDate& date) {
    return QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
}

std::optional<QDate> parse_date_text(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{1,4})年(\\d{1,2})月(\\d{1,2})日$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) return std::nullopt;
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(),
                     match.captured(3).toInt());
    // The pattern lets 2015年2月30日 through; this check turns it down.
    if (!date.isValid()) return std::nullopt;
    return date;
}

}  // namespace inspection
