#pragma once

#include <QString>

namespace inspection {

// Whether the record file at path has a write that its writer never finished: a journal beside
// it (path + "-journal") that SQLite takes for hot. A process killed while it committed leaves
// one; the file cannot be read read-only until the next connection that may write rolls the
// journal back.
bool has_unfinished_write(const QString& path);

}  // namespace inspection
