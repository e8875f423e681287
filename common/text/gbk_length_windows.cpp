#include <windows.h>

#include "common/text/code_ranges.h"
#include "common/text/gbk_length.h"

namespace inspection {
namespace {

// Windows' GB18030 code page (54936) follows the edition of GB18030 that its Windows version has,
// and is missing under Wine. The count is GBK's code page 936, corrected to GB18030 as the Linux
// build's encoder has it (the 2005 edition): the same on every Windows. GB18030 gives two-byte
// codes to € and to 81 characters that code page 936, made before Unicode had them, keeps for
// private-use ones: ǹ, ḿ, CJK radicals, ideographic description characters and CJK extension A
// ideographs (such as 䶮).
constexpr CodeRange two_bytes_outside_936[] = {
    {0x01F9, 0x01F9}, {0x1E3F, 0x1E3F}, {0x20AC, 0x20AC}, {0x2E81, 0x2E81}, {0x2E84, 0x2E84},
    {0x2E88, 0x2E88}, {0x2E8B, 0x2E8C}, {0x2E97, 0x2E97}, {0x2EA7, 0x2EA7}, {0x2EAA, 0x2EAA},
    {0x2EAE, 0x2EAE}, {0x2EB3, 0x2EB3}, {0x2EB6, 0x2EB7}, {0x2EBB, 0x2EBB}, {0x2ECA, 0x2ECA},
    {0x2FF0, 0x2FFB}, {0x303E, 0x303E}, {0x3447, 0x3447}, {0x3473, 0x3473}, {0x359E, 0x359E},
    {0x360E, 0x360E}, {0x361A, 0x361A}, {0x3918, 0x3918}, {0x396E, 0x396E}, {0x39CF, 0x39D0},
    {0x39DF, 0x39DF}, {0x3A73, 0x3A73}, {0x3B4E, 0x3B4E}, {0x3C6E, 0x3C6E}, {0x3CE0, 0x3CE0},
    {0x4056, 0x4056}, {0x415F, 0x415F}, {0x4337, 0x4337}, {0x43AC, 0x43AC}, {0x43B1, 0x43B1},
    {0x43DD, 0x43DD}, {0x44D6, 0x44D6}, {0x464C, 0x464C}, {0x4661, 0x4661}, {0x4723, 0x4723},
    {0x4729, 0x4729}, {0x477C, 0x477C}, {0x478D, 0x478D}, {0x4947, 0x4947}, {0x497A, 0x497A},
    {0x497D, 0x497D}, {0x4982, 0x4983}, {0x4985, 0x4986}, {0x499B, 0x499B}, {0x499F, 0x499F},
    {0x49B6, 0x49B7}, {0x4C77, 0x4C77}, {0x4C9F, 0x4CA3}, {0x4D13, 0x4D19}, {0x4DAE, 0x4DAE},
};
// The private-use characters that hold those two-byte codes in code page 936: GB18030 encodes
// them in four bytes.
constexpr CodeRange four_bytes_inside_936[] = {
    {0xE76C, 0xE76C}, {0xE7C7, 0xE7C8}, {0xE7E7, 0xE7F3}, {0xE815, 0xE815},
    {0xE819, 0xE81D}, {0xE81F, 0xE825}, {0xE827, 0xE82A}, {0xE82D, 0xE830},
    {0xE833, 0xE83A}, {0xE83C, 0xE842}, {0xE844, 0xE853}, {0xE856, 0xE863},
};

// A character of the basic plane that is no surrogate: GB18030 writes it in one, two or four
// bytes.
int length_of(char16_t c) {
    if (c < 0x80) return 1;
    if (in_ranges(two_bytes_outside_936, c)) return 2;
    if (in_ranges(four_bytes_inside_936, c)) return 4;
    const wchar_t wide = wchar_t(c);
    char bytes[2];
    BOOL replaced = FALSE;
    const int size =
        WideCharToMultiByte(936, WC_NO_BEST_FIT_CHARS, &wide, 1, bytes, 2, nullptr, &replaced);
    return size == 2 && !replaced ? 2 : 4;
}

}  // namespace

int gbk_length(const QString& text) {
    int length = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!c.isSurrogate()) {
            length += length_of(c.unicode());
        } else if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            length += 4;  // every character beyond the basic plane
            ++i;
        } else if (c.isLowSurrogate() || i + 1 < text.size()) {
            length += 1;  // the substitute the Linux build's encoder writes for a lone surrogate
        }
        // A high surrogate that ends the text is still waiting for its pair there: not counted.
    }
    return length;
}

}  // namespace inspection
