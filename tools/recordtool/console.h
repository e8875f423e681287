#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace inspection::recordtool {

// Everything on standard input, as bytes.
QByteArray read_stdin();

// Bytes as UTF-8 text; nothing when they are not UTF-8. A byte-order mark at the start is
// dropped.
std::optional<QString> utf8_text(const QByteArray& bytes);

// Writes bytes to standard output; false when they could not all be written.
bool write_stdout(const QByteArray& bytes);

// A line "recordtool: <file>: <message>" on standard error.
void report(const QString& file, const QString& message);

}  // namespace inspection::recordtool
