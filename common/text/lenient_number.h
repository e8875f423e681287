#pragma once

#include <QString>
#include <QUtf8StringView>

namespace inspection {

// A text used as a number: the number it starts with (leading blanks allowed, "12.5abc" is
// 12.5); empty or any other text is 0. Never fails.
double lenient_number(const QString& text);
// The same from UTF-8 text.
double lenient_number(QUtf8StringView text);

// Comparisons of such numbers with the tolerance of the record form's checks.
inline constexpr double number_tolerance = 1e-7;
// x is above the upper bound.
inline bool above(double x, double upper) { return x - upper > number_tolerance; }
// x is below the lower bound.
inline bool below(double x, double lower) { return x - lower < -number_tolerance; }
// A part exceeds its whole.
inline bool exceeds(double part, double whole) { return part - whole > number_tolerance; }
// A sum differs from its total.
inline bool differs(double sum, double total) {
    return sum - total > number_tolerance || total - sum > number_tolerance;
}

}  // namespace inspection
