#pragma once

#include "common/bureau/bureau_rules.h"

namespace inspection::kgsummary {

// The kindergarten summary: records of the kindergarten layout, told apart by their code, found
// by part of their name or by their code.
const bureau::BureauRules& summary_rules();

}  // namespace inspection::kgsummary
