#pragma once

#include <QString>

namespace inspection {

// Whether a name built from record text may be used as one file name in a directory: not empty,
// no path separator, not "." or "..", none of <>:"/\|?* or control characters, no trailing dot
// or blank, not a reserved device name (CON, PRN, AUX, NUL, COM1-9, LPT1-9).
bool is_safe_file_name(const QString& name);

}  // namespace inspection
