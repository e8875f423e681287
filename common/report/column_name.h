#pragma once

#include <QString>

namespace inspection::report {

// The letters of report column k, from 1: 1 to 26 are "A" to "Z", 27 is "AA", 50 "AX", 57 "BE";
// columns up to the sheet's last, 256 ("IV").
QString column_name(int k);

}  // namespace inspection::report
