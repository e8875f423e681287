#include "common/text/gbk_length.h"

#include <QStringConverter>
#include <QStringEncoder>
#include <algorithm>

namespace inspection {

int gbk_length(const QString& text) {
    // A code is nearly always ASCII, one byte a character in GBK: counted without making an
    // encoder, which looks the encoding up by its name each time.
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        return static_cast<int>(text.size());
    }
    // GB18030 is a superset of GBK that encodes every GBK character with the same bytes, and
    // everything else with four.
    QStringEncoder encoder("GB18030");
    if (!encoder.isValid()) return static_cast<int>(text.toLocal8Bit().size());
    return static_cast<int>(QByteArray(encoder(text)).size());
}

}  // namespace inspection
