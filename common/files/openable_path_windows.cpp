#include "common/files/openable_path.h"

namespace inspection {

// Windows names are UTF-16 and every one reaches Qt and SQLite as it is: there are no bytes to
// keep, and nothing to hold open.
OpenablePath::OpenablePath(const QString& path) : path_(path) {}

OpenablePath::~OpenablePath() = default;

}  // namespace inspection
