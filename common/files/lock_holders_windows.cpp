#include "common/files/lock_holders.h"

namespace inspection {

// Windows lists no file's lockers short of the Restart Manager, which names the programs that
// have the file open, not the one that holds SQLite's lock: the message stays unnamed there.
QStringList lock_holders(const QString&) { return {}; }

}  // namespace inspection
