#include "common/intake/path_lookup.h"

#include <QFileInfo>

#include <windows.h>

#include <cerrno>

#include "common/files/file_state.h"
#include "common/files/long_path_windows.h"

namespace inspection::intake {
namespace {

// The errno value that tells the same reason as a Windows error, for the same refusal texts.
int errno_of(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return EACCES;
        case ERROR_CANT_RESOLVE_FILENAME:
            return ELOOP;
        default:
            return EIO;
    }
}

}  // namespace

PathLookup look_up_path(const QString& path) {
    PathLookup lookup;
    const DWORD attributes = GetFileAttributesW(wide(long_native_path(path)));
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        lookup.error = errno_of(GetLastError());
        return lookup;
    }
    lookup.is_link =
        (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 && QFileInfo(path).isSymLink();
    const std::optional<FileState> state = file_state(path);
    if (!state) {
        lookup.target_error = errno_of(GetLastError());
        return lookup;
    }
    // What a link leads to decides, as stat does on POSIX.
    const QFileInfo target(QFileInfo(path).canonicalFilePath());
    lookup.is_folder =
        lookup.is_link ? target.isDir() : (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    lookup.is_regular_file = !lookup.is_folder;
    lookup.identity = {state->device, state->inode};
    return lookup;
}

QByteArray resolved_path(const QString& path) {
    return QFileInfo(path).canonicalFilePath().toUtf8();
}

int read_access_error(const QString& path) {
    const HANDLE file = CreateFileW(wide(long_native_path(path)), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return errno_of(GetLastError());
    CloseHandle(file);
    return 0;
}

FolderNames folder_names(const QString& path) {
    FolderNames result;
    WIN32_FIND_DATAW entry{};
    QString pattern = long_native_path(path);
    if (!pattern.endsWith(QLatin1Char('\\'))) pattern += QLatin1Char('\\');
    pattern += QLatin1Char('*');
    const HANDLE search =
        FindFirstFileExW(wide(pattern), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // An empty folder lists nothing, not even "." on some file systems.
        result.opened = error == ERROR_FILE_NOT_FOUND;
        if (!result.opened) result.error = errno_of(error);
        return result;
    }
    result.opened = true;
    do {
        if (entry.cFileName[0] != L'.') {
            result.names.push_back(QString::fromWCharArray(entry.cFileName).toUtf8());
        }
    } while (FindNextFileW(search, &entry));
    if (GetLastError() != ERROR_NO_MORE_FILES) result.error = errno_of(GetLastError());
    FindClose(search);
    return result;
}

}  // namespace inspection::intake
