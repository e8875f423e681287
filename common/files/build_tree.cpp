/*
 * Climbs from the folder itself to the root and stops at the first level holding a regular file
 * CMakeCache.txt.
 */
#include "common/files/build_tree.h"

#include <QDir>
#include <QFileInfo>

namespace inspection {

bool in_build_tree(const QString& dir) {
    QDir at(QFileInfo(dir).absoluteFilePath());
    do {
        if (QFileInfo(at.filePath(QStringLiteral("CMakeCache.txt"))).isFile()) return true;
    } while (at.cdUp());
    return false;
}

}  // namespace inspection
