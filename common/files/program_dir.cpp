/*
 * Asks QCoreApplication for the directory, so the application object must exist before program_dir
 * is called.
 */
#include "common/files/program_dir.h"

#include <QCoreApplication>
#include <QDir>

namespace inspection {

QString program_dir() { return QCoreApplication::applicationDirPath(); }

QString path_in(const QString& dir, const QString& relative) {
    return QDir::cleanPath(dir + QLatin1Char('/') + relative);
}

}  // namespace inspection
