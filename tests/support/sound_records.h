#pragma once

#include <QString>

#include "support/record_files.h"

namespace inspection::test_support {

// A kindergarten's record that keeps every record rule: areas above their minimums, the classes
// and the staff adding up, every part within its whole, fees within their ranges, a name, a code
// of nine characters and a district from the form's list. A test breaks one rule by changing one
// field.
Record sound_kindergarten(const QString& name = QStringLiteral("阳光幼儿园"),
                          const QString& code = QStringLiteral("100000001"));

// A preschool class's record that keeps every record rule likewise.
Record sound_preschool_class(const QString& name = QStringLiteral("一班"));

}  // namespace inspection::test_support
