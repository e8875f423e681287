#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace inspection {

// A date as the record stores it: "2015年3月8日", no leading zeros.
QString date_text(const QDate& date);

// The date a date text names; nothing when the text is not a valid date text.
std::optional<QDate> parse_date_text(const QString& text);

}  // namespace inspection
