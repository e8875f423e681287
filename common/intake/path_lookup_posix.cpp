#include "common/intake/path_lookup.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include "common/files/native_path.h"

namespace inspection::intake {
namespace {

struct CloseFolder {
    void operator()(DIR* folder) const { ::closedir(folder); }
};

}  // namespace

PathLookup look_up_path(const QString& path) {
    const QByteArray native = native_path(path);
    PathLookup lookup;
    struct stat link {};
    if (::lstat(native.constData(), &link) != 0) {
        lookup.error = errno;
        return lookup;
    }
    lookup.is_link = S_ISLNK(link.st_mode);
    struct stat target {};
    if (::stat(native.constData(), &target) != 0) {
        lookup.target_error = errno;
        return lookup;
    }
    lookup.is_folder = S_ISDIR(target.st_mode);
    lookup.is_regular_file = S_ISREG(target.st_mode);
    lookup.identity = {static_cast<std::uint64_t>(target.st_dev),
                       static_cast<std::uint64_t>(target.st_ino)};
    return lookup;
}

QByteArray resolved_path(const QString& path) {
    const std::unique_ptr<char, decltype(&std::free)> real(
        ::realpath(native_path(path).constData(), nullptr), &std::free);
    return real ? QByteArray(real.get()) : QByteArray();
}

int read_access_error(const QString& path) {
    return ::faccessat(AT_FDCWD, native_path(path).constData(), R_OK, AT_EACCESS) == 0 ? 0 : errno;
}

FolderNames folder_names(const QString& path) {
    FolderNames result;
    const std::unique_ptr<DIR, CloseFolder> folder(::opendir(native_path(path).constData()));
    if (!folder) {
        result.error = errno;
        return result;
    }
    result.opened = true;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(folder.get());
        if (!entry) break;
        if (entry->d_name[0] != '.') result.names.emplace_back(entry->d_name);
    }
    result.error = errno;
    return result;
}

}  // namespace inspection::intake
