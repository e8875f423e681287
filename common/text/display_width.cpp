#include "common/text/display_width.h"

#include <QList>

#include <algorithm>

#include "common/text/code_ranges.h"

namespace inspection {
namespace {

// The blocks whose characters are wide, in ascending order.
constexpr CodeRange wide_ranges[] = {
    {0x1100, 0x115F}, {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF}, {0x4E00, 0x9FFF},
    {0xA000, 0xA4CF}, {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE30, 0xFE4F}, {0xFF00, 0xFF60},
    {0xFFE0, 0xFFE6}, {0x1F300, 0x1F64F}, {0x20000, 0x3FFFD},
};

bool wide(char32_t c) { return c >= wide_ranges[0].first && in_ranges(wide_ranges, c); }

}  // namespace

int display_width(QStringView text) {
    // Walked a code point at a time without a copy: 总览 measures every text of its table.
    int width = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        char32_t c = text[at].unicode();
        if (QChar::isHighSurrogate(c) && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(char16_t(c), text[++at].unicode());
        }
        width += wide(c) ? 2 : 1;
    }
    return width;
}

QString padded_to(QStringView text, int width) {
    return text.toString() + QString(std::max(0, width - display_width(text)), QLatin1Char(' '));
}

}  // namespace inspection
