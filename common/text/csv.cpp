/*
 * Turns CSV text into records and a record back into a line. parse_csv goes over the text once
 * with a single index: each round of its outer loop reads one field, and the character after it
 * decides whether the record goes on or ends. Malformed text goes through fail, which drops what
 * was read, so a caller gets all the records or none.
 */
#include "common/text/csv.h"

#include <algorithm>

namespace inspection {
namespace {

bool ends_field(QChar c) {
    return c == QLatin1Char(',') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

QString csv_field(const QString& text) {
    const bool needs_quotes = std::any_of(
        text.begin(), text.end(), [](QChar c) { return ends_field(c) || c == QLatin1Char('"'); });
    if (!needs_quotes) return text;
    QString quoted = text;
    // Inner quotes are doubled before the outer ones are added, or those would be doubled too: a"b
    // becomes "a""b".
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

}  // namespace

CsvText parse_csv(QStringView text) {
    CsvText result;
    const qsizetype size = text.size();
    qsizetype at = 0;
    int line = 1;
    // Reports the value line has at the moment of the call.
    auto fail = [&](const QString& message) {
        result.records.clear();
        result.lines.clear();
        result.error = message;
        result.error_line = line;
        return result;
    };
    QStringList record;
    int record_line = line;
    while (at < size) {
        QString field;
        if (text[at] == QLatin1Char('"')) {
            ++at;
            const int opened_on = line;
            for (;;) {
                if (at >= size) {
                    line = opened_on;
                    return fail(QStringLiteral("a quoted field is not closed"));
                }
                const QChar c = text[at++];
                if (c == QLatin1Char('"')) {
                    if (at < size && text[at] == QLatin1Char('"')) {
                        field += c;
                        ++at;
                        continue;
                    }
                    break;
                }
                // Counting line feeds alone makes a CRLF inside quotes one line; both characters
                // stay in the field.
                if (c == QLatin1Char('\n')) ++line;
                field += c;
            }
            if (at < size && !ends_field(text[at])) {
                return fail(QStringLiteral("text follows the closing quote of a field"));
            }
        } else {
            const qsizetype start = at;
            while (at < size && !ends_field(text[at])) {
                if (text[at] == QLatin1Char('"')) {
                    return fail(QStringLiteral("a quote inside a field that is not quoted"));
                }
                ++at;
            }
            field = text.mid(start, at - start).toString();
        }
        record.append(field);
        // The record stays open here, so for "a," the loop ends with one field held and the check
        // after it adds the empty second.
        if (at < size && text[at] == QLatin1Char(',')) {
            ++at;
            continue;
        }
        if (at < size && text[at] == QLatin1Char('\r')) {
            if (at + 1 >= size || text[at + 1] != QLatin1Char('\n')) {
                return fail(QStringLiteral("a carriage return without a line feed"));
            }
            // Steps onto the line feed, so both kinds of line break are consumed by the same step
            // below.
            ++at;
        }
        if (at < size) ++at;  // the line feed
        // An empty line arrives here as a record of one empty field, while an empty text gives no
        // record.
        result.records.push_back(record);
        result.lines.push_back(record_line);
        record.clear();
        ++line;
        record_line = line;
    }
    // A comma at the very end leaves one more, empty, field.
    if (!record.isEmpty()) {
        record.append(QString());
        result.records.push_back(record);
        result.lines.push_back(record_line);
    }
    return result;
}

QByteArray csv_line(const QStringList& fields) {
    QString line;
    for (qsizetype n = 0; n < fields.size(); ++n) {
        if (n > 0) line += QLatin1Char(',');
        line += csv_field(fields[n]);
    }
    return line.toUtf8() + "\r\n";
}

}  // namespace inspection
