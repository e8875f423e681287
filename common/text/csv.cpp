/*
 * Turns CSV text into records and a record into a CSV line. Reading is one forward pass: parse_csv
 * has a CsvReader take a field, then either the comma after it or the line break that closes the
 * record, and these steps share one reading place and line count, so their order matters. The
 * first fault discards the records already read and returns only its message and line. Writing
 * quotes a field that holds a character at which reading would stop, so a comma or line break
 * inside it is not taken for a separator.
 */
#include "common/text/csv.h"

#include <algorithm>
#include <optional>

namespace inspection {
namespace {

// A carriage return counts even without its line feed: a plain field stops there, and end_record
// then decides whether it is a fault.
bool ends_field(QChar c) {
    return c == QLatin1Char(',') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

QString csv_field(const QString& text) {
    const bool needs_quotes = std::any_of(
        text.begin(), text.end(), [](QChar c) { return ends_field(c) || c == QLatin1Char('"'); });
    if (!needs_quotes) return text;
    QString quoted = text;
    // The inner quotes are doubled before the outer pair is added, because the outer pair must
    // stay single: a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Reads a CSV text field by field; the first fault found ends the reading, with its line.
class CsvReader {
public:
    explicit CsvReader(QStringView text) : text_(text) {}

    bool at_end() const { return at_ >= text_.size(); }
    int line() const { return line_; }
    const QString& error() const { return error_; }

    // The field at the reading place, quoted or not; nothing when it is malformed.
    std::optional<QString> field() {
        // Needs a character at the reading place, so at_end must be checked first, as the loop in
        // parse_csv does.
        return text_[at_] == QLatin1Char('"') ? quoted_field() : plain_field();
    }
    // Past the comma after a field: true when another field of the record follows.
    bool next_field() {
        if (at_end() || text_[at_] != QLatin1Char(',')) return false;
        ++at_;
        return true;
    }
    // Past the line break that ends a record; false when it is a lone carriage return.
    bool end_record() {
        // A field stops only at a separator or the end, and next_field has ruled out the comma, so
        // only a line break or the end can stand here.
        if (!at_end() && text_[at_] == QLatin1Char('\r')) {
            if (at_ + 1 >= text_.size() || text_[at_ + 1] != QLatin1Char('\n')) {
                return fail(QStringLiteral("a carriage return without a line feed"));
            }
            ++at_;
        }
        if (!at_end()) ++at_;  // the line feed
        ++line_;
        return true;
    }

private:
    std::optional<QString> quoted_field() {
        ++at_;
        const int opened_on = line_;
        QString field;
        for (;;) {
            if (at_end()) {
                // The search for the closing quote has counted lines up to the end of the text;
                // going back reports the fault where the quote was opened.
                line_ = opened_on;
                fail(QStringLiteral("a quoted field is not closed"));
                return std::nullopt;
            }
            const QChar c = text_[at_++];
            if (c == QLatin1Char('"')) {
                // A doubled quote is one character of the field: the second is skipped and c adds
                // the first. A quote before anything else closes the field.
                if (at_end() || text_[at_] != QLatin1Char('"')) break;
                ++at_;
            } else if (c == QLatin1Char('\n')) {
                ++line_;
            }
            field += c;
        }
        if (!at_end() && !ends_field(text_[at_])) {
            fail(QStringLiteral("text follows the closing quote of a field"));
            return std::nullopt;
        }
        return field;
    }
    std::optional<QString> plain_field() {
        const qsizetype start = at_;
        while (!at_end() && !ends_field(text_[at_])) {
            if (text_[at_] == QLatin1Char('"')) {
                fail(QStringLiteral("a quote inside a field that is not quoted"));
                return std::nullopt;
            }
            ++at_;
        }
        return text_.mid(start, at_ - start).toString();
    }
    bool fail(const QString& message) {
        error_ = message;
        return false;
    }

    QStringView text_;
    qsizetype at_ = 0;
    int line_ = 1;
    QString error_;
};

}  // namespace

CsvText parse_csv(QStringView text) {
    CsvText result;
    CsvReader reader(text);
    QStringList record;
    int record_line = reader.line();
    while (!reader.at_end()) {
        std::optional<QString> field = reader.field();
        if (!field)
            return {
                .records = {}, .lines = {}, .error = reader.error(), .error_line = reader.line()};
        record.append(std::move(*field));
        if (reader.next_field()) continue;
        if (!reader.end_record()) {
            return {
                .records = {}, .lines = {}, .error = reader.error(), .error_line = reader.line()};
        }
        result.records.push_back(std::move(record));
        result.lines.push_back(record_line);
        // The list was moved from; clearing it gives the empty state that the check after the loop
        // relies on.
        record.clear();
        record_line = reader.line();
    }
    // A comma at the very end leaves one more, empty, field.
    if (!record.isEmpty()) {
        record.append(QString());
        result.records.push_back(std::move(record));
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
