#include "common/text/gbk_length.h"

#include <QStringConverter>
#include <QStringEncoder>

namespace inspection {

int gbk_length(const QString& text) {
    // GB18030 is a superset of GBK that encodes every GBK character with the same bytes, and
    // everything else with four.
    QStringEncoder encoder("GB18030");
    if (!encoder.isValid()) return static_cast<int>(text.toLocal8Bit().size());
    return static_cast<int>(QByteArray(encoder(text)).size());
}

}  // namespace inspection
