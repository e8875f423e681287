#pragma once

#include <QString>

#include "common/intake/intake_results.h"

namespace inspection::bureautool {

// With a roster, per district as 上报情况 shows it (名册, 已上报, 未上报, 新增, the whole city
// first), then the list of those not reported; without one, the records per district.
QString completeness_text(const intake::IntakeResults& results);

}  // namespace inspection::bureautool
