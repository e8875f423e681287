#include "common/text/lenient_number.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace inspection {

namespace {

bool is_digit(QChar c) { return c >= u'0' && c <= u'9'; }

}  // namespace

double lenient_number(const QString& text) {
    // Only the leading number is read: optional blanks, a sign, digits, one decimal point and an
    // exponent whose digits are present. Anything after it is ignored.
    const QChar* p = text.constData();
    const QChar* const end = p + text.size();
    const auto at = [&](const QChar* q) { return q < end ? *q : QChar(); };
    while (at(p) == u' ' || at(p) == u'\t') ++p;
    const QChar* start = p;
    if (at(p) == u'+' || at(p) == u'-') ++p;
    const QChar* digits = p;
    while (is_digit(at(p))) ++p;
    bool any_digit = p != digits;
    if (at(p) == u'.') {
        ++p;
        const QChar* fraction = p;
        while (is_digit(at(p))) ++p;
        any_digit = any_digit || p != fraction;
    }
    if (!any_digit) return 0.0;
    if (at(p) == u'e' || at(p) == u'E') {
        const QChar* exponent = p + 1;
        if (at(exponent) == u'+' || at(exponent) == u'-') ++exponent;
        if (is_digit(at(exponent))) {
            p = exponent;
            while (is_digit(at(p))) ++p;
        }
    }
    // The number is plain ASCII; figures are short, so they are converted from the stack.
    std::string number(std::size_t(p - start), '\0');
    for (std::size_t i = 0; i < number.size(); ++i) number[i] = char(start[i].unicode());
    const double value = std::strtod(number.c_str(), nullptr);
    return std::isfinite(value) ? value : 0.0;
}

}  // namespace inspection
