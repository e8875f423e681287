#pragma once

#include <span>

#include "common/record/kindergarten_fields.h"
#include "common/record/record_rules.h"

namespace inspection::kindergarten {

// The form's range warnings, each made when its own box is left.
std::span<const RangeRule> range_rules();
// The form's second test of the fee block, with other wording and looser bounds (the care fee
// down to 0, no lower bound for buses and bus fare), made when the address box is left. A record
// that keeps range_rules() keeps these: the bureau's check leaves them out.
std::span<const RangeRule> fee_recheck_rules();
// The form's part–whole warnings, the migrant workers' children among them.
std::span<const PartRule> part_rules();
// The rule whose part is field; the field must be the part of one.
const PartRule& part_rule(int part);
// The children enrolled equal the senior, middle and junior classes together.
const SumRule& class_balance();
// All staff equal the teachers, carers, principals and other staff together.
const SumRule& staff_balance();

bool class_balance_holds(const FieldText& field);
bool staff_balance_holds(const FieldText& field);

// All of the above, with the captions of the fields they are told on (kindergarten_kind() adds
// the name, the code and the district).
const RecordRules& record_rules();

}  // namespace inspection::kindergarten
