#pragma once

#include <QString>

#include "common/intake/intake_results.h"

namespace inspection::bureautool {

// The counts per 结果 in one line, the 未上报 and 新增 only with a roster.
QString counts_text(const intake::IntakeResults& results);

// Per district: the records in the summary and, with a roster, in the roster; then the list of
// those not reported.
QString completeness_text(const intake::IntakeResults& results);

}  // namespace inspection::bureautool
