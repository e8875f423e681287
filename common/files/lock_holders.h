#pragma once

#include <QString>
#include <QStringList>

namespace inspection {

// The other processes that hold a lock on the file at path, each as "program，进程 id", in the
// order the system lists them; this process is left out. Empty when none does or the system does
// not tell (only Linux tells, through /proc/locks).
QStringList lock_holders(const QString& path);

}  // namespace inspection
