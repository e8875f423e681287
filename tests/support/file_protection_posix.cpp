/*
 * Protects a file through its mode bits and reads them back as octal text for comparison.
 */
#include <sys/stat.h>

#include "common/files/native_path.h"
#include "support/file_protection.h"

namespace inspection::test_support {

bool make_private(const QString& path) { return ::chmod(native_path(path).constData(), 0600) == 0; }

std::string protection_of(const QString& path) {
    struct stat info {};
    if (::stat(native_path(path).constData(), &info) != 0) return {};
    // The mask drops the file type bits: a regular file of mode 0100600 gives "600".
    return QString::number(info.st_mode & 07777, 8).toStdString();
}

}  // namespace inspection::test_support
