#include "common/recordfile/unfinished_write.h"

#include <QFile>

namespace inspection {

bool has_unfinished_write(const QString& path) {
    QFile journal(path + QStringLiteral("-journal"));
    if (!journal.open(QIODevice::ReadOnly)) return false;
    // SQLite's own test: a journal whose first byte is zero was finished (or never began) and is
    // ignored; any other is rolled back.
    char first = 0;
    return journal.read(&first, 1) == 1 && first != 0;
}

}  // namespace inspection
