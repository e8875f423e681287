/*
 * Moves raw bytes through C streams and turns them into lines and text, leaving it to the caller
 * to decode.
 */
#include "common/console/standard_streams.h"

#include "common/console/stream_bytes.h"

#include <QStringDecoder>

namespace inspection {

QByteArray read_all_bytes(std::FILE* stream) {
    QByteArray bytes;
    char buffer[65536];
    size_t read = 0;
    // fread gives 0 at the end and on an error alike, so an error yields the bytes read until
    // then.
    while ((read = std::fread(buffer, 1, sizeof buffer, stream)) > 0) {
        bytes.append(buffer, static_cast<qsizetype>(read));
    }
    return bytes;
}

bool write_all_bytes(std::FILE* stream, const QByteArray& bytes) {
    const size_t size = static_cast<size_t>(bytes.size());
    // Flushing brings out a write error that buffering would hide.
    return std::fwrite(bytes.constData(), 1, size, stream) == size && std::fflush(stream) == 0;
}

QByteArray first_line(QByteArray bytes) {
    const qsizetype end = bytes.indexOf('\n');
    if (end >= 0) bytes.truncate(end);
    // "abc\r\ndef" thus gives "abc".
    if (bytes.endsWith('\r')) bytes.chop(1);
    return bytes;
}

std::optional<QString> utf8_text(const QByteArray& bytes) {
    // Stateless makes a character cut off at the end an error instead of keeping it for a next
    // call.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

}  // namespace inspection
