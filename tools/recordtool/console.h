#pragma once

#include <QString>

#include "common/console/standard_streams.h"

namespace inspection::recordtool {

// A line "recordtool: <file>: <message>" on standard error.
void tell(const QString& file, const QString& message);

}  // namespace inspection::recordtool
