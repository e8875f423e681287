#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

namespace inspection {

// The records of a CSV text, or why it is malformed.
struct CsvText {
    std::vector<QStringList> records;
    std::vector<int> lines;  // the line each record starts on, from 1
    QString error;           // empty when the text is well-formed
    int error_line = 0;
};

// Reads CSV as RFC 4180 defines it: fields separated by commas, records by CRLF (a bare LF is
// accepted too), a field that holds a comma, quote or line break quoted with doubled quotes
// inside. The line break after the last record is optional. A quote inside an unquoted field,
// text after a closing quote, a lone CR or an unclosed quote make the text malformed.
CsvText parse_csv(QStringView text);

// One record as a CSV line in UTF-8, ending in CRLF; a field is quoted only when it must be.
QByteArray csv_line(const QStringList& fields);

}  // namespace inspection
