#pragma once

#include <QString>

#include "common/intake/intake_results.h"

namespace inspection::bureautool {

// Per district: the records in the summary and, with a roster, in the roster; then the list of
// those not reported.
QString completeness_text(const intake::IntakeResults& results);

}  // namespace inspection::bureautool
