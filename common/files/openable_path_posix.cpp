/*
 * Swaps a path with kept bytes for one that names an open descriptor.
 */
#include "common/files/openable_path.h"

#include <fcntl.h>
#include <unistd.h>

#include "common/files/native_path.h"

namespace inspection {

OpenablePath::OpenablePath(const QString& path) : path_(path) {
    if (!has_kept_bytes(path)) return;
    // O_CLOEXEC keeps the descriptor from leaking into programs started by exec.
    descriptor_ = ::open(native_path(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor_ >= 0) path_ = QStringLiteral("/proc/self/fd/%1").arg(descriptor_);
}

OpenablePath::~OpenablePath() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

}  // namespace inspection
