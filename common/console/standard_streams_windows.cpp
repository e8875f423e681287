#include "common/console/standard_streams.h"

#include "common/console/stream_bytes.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

namespace inspection {
namespace {

// A console takes and gives text as UTF-16 and would read UTF-8 bytes in the console's code
// page; anything else (a file, a pipe) gets the bytes as they are. The C streams start in text
// mode, which would turn each \n into \r\n and stop reading at a byte 0x1A.
bool is_console(DWORD which) {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(which), &mode) != 0;
}

void use_bytes(FILE* stream) { _setmode(_fileno(stream), _O_BINARY); }

// Ctrl-Z at the start of a line ends console input, as Ctrl-D does on a terminal; with
// one_line, the first line typed does.
QByteArray read_console(bool one_line) {
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    QString text;
    wchar_t buffer[4096];
    while (!one_line || !text.contains(QLatin1Char('\n'))) {
        DWORD read = 0;
        if (!ReadConsoleW(input, buffer, static_cast<DWORD>(std::size(buffer)), &read, nullptr) ||
            read == 0) {
            break;
        }
        const QString chunk = QString::fromWCharArray(buffer, static_cast<qsizetype>(read));
        const qsizetype end = chunk.indexOf(QChar(0x1A));
        text += end < 0 ? chunk : chunk.first(end);
        if (end >= 0) break;
    }
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toUtf8();
}

bool write_console(DWORD which, const QByteArray& bytes) {
    const HANDLE output = GetStdHandle(which);
    const QString text = QString::fromUtf8(bytes);
    const auto* units = reinterpret_cast<const wchar_t*>(text.utf16());
    qsizetype left = text.size();
    while (left > 0) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<qsizetype>(left, 16384));
        if (!WriteConsoleW(output, units, chunk, &written, nullptr) || written == 0) return false;
        units += written;
        left -= written;
    }
    return true;
}

bool write_bytes(FILE* stream, const QByteArray& bytes) {
    use_bytes(stream);
    return write_all_bytes(stream, bytes);
}

}  // namespace

QByteArray read_stdin() {
    if (is_console(STD_INPUT_HANDLE)) return read_console(false);
    use_bytes(stdin);
    return read_all_bytes(stdin);
}

QByteArray read_stdin_line() {
    return first_line(is_console(STD_INPUT_HANDLE) ? read_console(true) : read_stdin());
}

bool write_stdout(const QByteArray& bytes) {
    if (is_console(STD_OUTPUT_HANDLE)) return write_console(STD_OUTPUT_HANDLE, bytes);
    return write_bytes(stdout, bytes);
}

void write_stderr(const QByteArray& bytes) {
    if (is_console(STD_ERROR_HANDLE)) {
        write_console(STD_ERROR_HANDLE, bytes);
    } else {
        write_bytes(stderr, bytes);
    }
}

bool stderr_is_terminal() { return is_console(STD_ERROR_HANDLE); }

}  // namespace inspection
