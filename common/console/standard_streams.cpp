#include "common/console/standard_streams.h"

#include <QStringDecoder>

namespace inspection {

std::optional<QString> utf8_text(const QByteArray& bytes) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

}  // namespace inspection
