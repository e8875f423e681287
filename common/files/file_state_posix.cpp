/*
 * Takes a file's identity, size and times from one stat call, which follows symbolic links, so a
 * link and its target give equal states.
 */
#include "common/files/file_state.h"

#include <sys/stat.h>

#include "common/files/native_path.h"

namespace inspection {
namespace {

std::int64_t nanoseconds(const timespec& time) {
    // Widening before the multiplication keeps it in 64 bits; 2 s and 5 ns give 2000000005.
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

}  // namespace

std::optional<FileState> file_state(const QString& path) {
    struct stat info {};
    if (::stat(native_path(path).constData(), &info) != 0) return std::nullopt;
    return FileState{static_cast<std::uint64_t>(info.st_dev),
                     static_cast<std::uint64_t>(info.st_ino),
                     static_cast<std::int64_t>(info.st_size), nanoseconds(info.st_mtim),
                     nanoseconds(info.st_ctim)};
}

// stat opens nothing.
std::optional<FileState> file_state_by_name(const QString& path) { return file_state(path); }

}  // namespace inspection
