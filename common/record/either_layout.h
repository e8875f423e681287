#pragma once

#include <QString>

#include "common/recordfile/record_engine.h"

namespace inspection {

// Opens an existing record file of either layout, kindergarten or preschool class, and makes it
// current; field_count receives its layout. A file of neither layout is wrong_layout.
OpenError open_either_layout(RecordEngine& engine, const QString& path, const QString& password,
                             Trust trust, int& field_count);

}  // namespace inspection
