#include "common/text/lenient_number.h"

#include <QByteArrayView>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace inspection {

namespace {

char16_t unit(QChar c) { return c.unicode(); }
char16_t unit(char c) { return static_cast<unsigned char>(c); }

bool is_digit(char16_t c) { return c >= u'0' && c <= u'9'; }

// 10 to the power of n, exactly, for n from 0 to 15.
double power_of_ten(std::ptrdiff_t n) {
    double power = 1;
    while (n-- > 0) power *= 10;
    return power;
}

// The leading number of the text from p to end, in UTF-16 or UTF-8 units: a number is ASCII, and
// no unit of another character is an ASCII one in either.
template <typename Unit>
double leading_number(const Unit* p, const Unit* const end) {
    // Only the leading number is read: optional blanks, a sign, digits, one decimal point and an
    // exponent whose digits are present. Anything after it is ignored.
    const auto at = [&](const Unit* q) { return q < end ? unit(*q) : char16_t(0); };
    while (at(p) == u' ' || at(p) == u'\t') ++p;
    const Unit* start = p;
    const bool negative = at(p) == u'-';
    if (at(p) == u'+' || negative) ++p;
    const Unit* digits = p;
    while (is_digit(at(p))) ++p;
    bool any_digit = p != digits;
    // Nearly every figure is a whole number short enough to be exact in a double, as strtod
    // would read it: summed from its digits without the copy.
    constexpr int exact_digits = 15;
    const char16_t next = at(p);
    if (any_digit && p - digits <= exact_digits && next != u'.' && next != u'e' && next != u'E') {
        std::int64_t whole = 0;
        for (const Unit* d = digits; d != p; ++d) whole = whole * 10 + (unit(*d) - u'0');
        return negative ? -double(whole) : double(whole);
    }
    if (at(p) == u'.') {
        const Unit* point = p++;
        const Unit* fraction = p;
        while (is_digit(at(p))) ++p;
        any_digit = any_digit || p != fraction;
        // A short fraction is its digits as a whole number over a power of ten, both exact in a
        // double: their quotient is rounded once, as strtod rounds the text.
        const char16_t after = at(p);
        if (any_digit && (point - digits) + (p - fraction) <= exact_digits && after != u'e' &&
            after != u'E') {
            std::int64_t whole = 0;
            for (const Unit* d = digits; d != p; ++d) {
                if (d != point) whole = whole * 10 + (unit(*d) - u'0');
            }
            const double value = double(whole) / power_of_ten(p - fraction);
            return negative ? -value : value;
        }
    }
    if (!any_digit) return 0.0;
    if (at(p) == u'e' || at(p) == u'E') {
        const Unit* exponent = p + 1;
        if (at(exponent) == u'+' || at(exponent) == u'-') ++exponent;
        if (is_digit(at(exponent))) {
            p = exponent;
            while (is_digit(at(p))) ++p;
        }
    }
    // The number is plain ASCII; figures are short, so they are converted from the stack.
    std::string number(std::size_t(p - start), '\0');
    for (std::size_t i = 0; i < number.size(); ++i) number[i] = char(unit(start[i]));
    const double value = std::strtod(number.c_str(), nullptr);
    return std::isfinite(value) ? value : 0.0;
}

}  // namespace

double lenient_number(const QString& text) {
    return leading_number(text.constData(), text.constData() + text.size());
}

double lenient_number(QUtf8StringView text) {
    // A byte order mark at the start is no character of the text, as QString::fromUtf8 reads it.
    constexpr QByteArrayView byte_order_mark("\xEF\xBB\xBF");
    if (QByteArrayView(text.data(), text.size()).startsWith(byte_order_mark)) {
        text = text.sliced(byte_order_mark.size());
    }
    return leading_number(text.data(), text.data() + text.size());
}

}  // namespace inspection
