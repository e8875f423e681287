#include "common/record/record_rules.h"

#include "common/text/lenient_number.h"

namespace inspection {

namespace {

double number(const FieldText& field, int n) { return lenient_number(field(n)); }

}  // namespace

bool breaks(const RangeRule& rule, const FieldText& field) {
    const double value = number(field, rule.field);
    return (rule.lower && below(value, *rule.lower)) || (rule.upper && above(value, *rule.upper));
}

bool breaks(const PartRule& rule, const FieldText& field) {
    return exceeds(number(field, rule.part), number(field, rule.whole));
}

bool breaks(const SumRule& rule, const FieldText& field) {
    double sum = 0;
    for (int part : rule.parts) sum += number(field, part);
    return differs(sum, number(field, rule.whole));
}

}  // namespace inspection
