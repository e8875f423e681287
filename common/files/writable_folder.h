#pragma once

#include <QString>

namespace inspection {

// Whether a new file can be made in folder, found by making and removing a small probe file:
// the permission bits Qt reads tell nothing of NTFS permissions, a read-only medium or a quota.
bool is_writable_folder(const QString& folder);

}  // namespace inspection
