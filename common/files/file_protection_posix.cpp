/*
 * Copies only the nine permission bits: a st_mode of 0100600 gives 0600, and set-user-ID,
 * set-group-ID and sticky bits are dropped.
 */
#include <sys/stat.h>

#include "common/files/file_protection.h"
#include "common/files/native_path.h"

namespace inspection {

bool give_protection_of(const QString& model, const QString& file) {
    struct stat info {};
    if (::stat(native_path(model).constData(), &info) != 0) return false;
    return ::chmod(native_path(file).constData(), info.st_mode & 0777) == 0;
}

}  // namespace inspection
