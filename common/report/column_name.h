#pragma once

#include "common/xls/cell_address.h"

#include <QString>

// Columns count from 1, as in the spreadsheet's own A1 addresses.
namespace inspection::report {

// The letters of report column k: 1 to 26 are "A" to "Z", 27 is "AA", 50 "AX", 57 "BE";
// columns up to the sheet's last, 256 ("IV"), and empty past it.
inline QString column_name(int k) { return xls::column_letters(k); }

}  // namespace inspection::report
