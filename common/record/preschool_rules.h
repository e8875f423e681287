#pragma once

#include "common/record/preschool_fields.h"
#include "common/record/record_rules.h"

namespace inspection::preschool {

// The parts the window names with "其中" must not exceed their wholes: girls of the children,
// certified teachers of the teachers, certified carers of the carers (preschool_kind() adds a
// name and a district from the list). The window warns on none of them.
const RecordRules& record_rules();

}  // namespace inspection::preschool
