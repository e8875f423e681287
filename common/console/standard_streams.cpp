#include "common/console/standard_streams.h"

#include <QStringDecoder>

namespace inspection {

QByteArray first_line(QByteArray bytes) {
    const qsizetype end = bytes.indexOf('\n');
    if (end >= 0) bytes.truncate(end);
    if (bytes.endsWith('\r')) bytes.chop(1);
    return bytes;
}

std::optional<QString> utf8_text(const QByteArray& bytes) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

}  // namespace inspection
