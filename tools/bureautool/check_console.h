#pragma once

#include <QString>

#include "common/analysis/record_check.h"

namespace inspection::bureautool {

// For the console: how many records were checked and found wanting, the findings per rule and,
// per district, the records with findings of all its records.
QString check_text(const analysis::CheckResults& results);

}  // namespace inspection::bureautool
