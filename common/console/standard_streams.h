#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The standard streams of the command-line tools.
namespace inspection {

// Everything on standard input, as bytes.
QByteArray read_stdin();

// The first line of standard input as bytes, without its line end. From a Windows console it
// returns once that line is typed, where read_stdin would wait for Ctrl-Z.
QByteArray read_stdin_line();

// The bytes before the first line end (LF or CR LF); all of them when there is none.
QByteArray first_line(QByteArray bytes);

// Bytes as UTF-8 text; nothing when they are not UTF-8. A byte-order mark at the start is
// dropped.
std::optional<QString> utf8_text(const QByteArray& bytes);

// Writes bytes to standard output; false when they could not all be written.
bool write_stdout(const QByteArray& bytes);

// Writes bytes to standard error at once, unbuffered.
void write_stderr(const QByteArray& bytes);

// Whether standard error is a terminal, where a person watches.
bool stderr_is_terminal();

}  // namespace inspection
