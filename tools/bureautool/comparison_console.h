#pragma once

#include <QString>

#include "common/analysis/comparison_table.h"

namespace inspection::bureautool {

// For the console: the records per statistics record in both years, and the records that
// appeared or disappeared.
QString comparison_text(const analysis::ComparedYears& years);

}  // namespace inspection::bureautool
