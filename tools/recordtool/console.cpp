#include "tools/recordtool/console.h"

#include <QStringDecoder>

#include <cstdio>

namespace inspection::recordtool {

QByteArray read_stdin() {
    QByteArray bytes;
    char buffer[65536];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) {
        bytes.append(buffer, static_cast<qsizetype>(read));
    }
    return bytes;
}

std::optional<QString> utf8_text(const QByteArray& bytes) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

bool write_stdout(const QByteArray& bytes) {
    const size_t size = static_cast<size_t>(bytes.size());
    return std::fwrite(bytes.constData(), 1, size, stdout) == size && std::fflush(stdout) == 0;
}

void report(const QString& file, const QString& message) {
    const QByteArray line = "recordtool: " + file.toUtf8() + ": " + message.toUtf8() + "\n";
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
    std::fflush(stderr);
}

}  // namespace inspection::recordtool
