/*
 * Decides whether one record breaks a range, part or sum rule. The overloads that take texts wrap
 * them in a number reader and pass on to those that take figures, where the comparisons are made.
 */
#include "common/record/record_rules.h"

#include "common/text/lenient_number.h"

namespace inspection {

namespace {

// The returned function holds a reference to field and must not outlive it.
FieldNumber numbers_of(const FieldText& field) {
    return [&field](int n) { return lenient_number(field(n)); };
}

}  // namespace

bool breaks(const RangeRule& rule, const FieldText& field) {
    return breaks(rule, numbers_of(field));
}

bool breaks(const PartRule& rule, const FieldText& field) {
    return breaks(rule, numbers_of(field));
}

bool breaks(const SumRule& rule, const FieldText& field) { return breaks(rule, numbers_of(field)); }

bool breaks(const RangeRule& rule, const FieldNumber& number) {
    const double value = number(rule.field);
    // A bound that is not set is not tested, so a rule with neither bound is never broken.
    return (rule.lower && below(value, *rule.lower)) || (rule.upper && above(value, *rule.upper));
}

bool breaks(const PartRule& rule, const FieldNumber& number) {
    return exceeds(number(rule.part), number(rule.whole));
}

bool breaks(const SumRule& rule, const FieldNumber& number) {
    double sum = 0;
    for (int part : rule.parts) sum += number(part);
    return differs(sum, number(rule.whole));
}

}  // namespace inspection
