#include "common/files/long_path_windows.h"

#include <QDir>
#include <QFileInfo>

namespace inspection {

QString long_native_path(const QString& path) {
    // The prefix turns off Windows' own clean-up of the path: "." and ".." must be gone first.
    const QString native =
        QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    if (native.startsWith(QLatin1String("\\\\?\\")) ||
        native.startsWith(QLatin1String("\\\\.\\"))) {
        return native;
    }
    if (native.startsWith(QLatin1String("\\\\")))
        return QStringLiteral("\\\\?\\UNC\\") + native.mid(2);
    return QStringLiteral("\\\\?\\") + native;
}

}  // namespace inspection
