#include "common/files/folder_lock.h"

#include <QRandomGenerator>

#include <windows.h>

#include "common/files/long_path_windows.h"

namespace inspection {
namespace {

// A handle opened without sharing is the lock: no other open of the file succeeds while it
// lasts, and Windows closes it when its process ends.
FolderLock open_locked(const QString& path, DWORD disposition) {
    const HANDLE file = CreateFileW(wide(long_native_path(path)), GENERIC_READ | GENERIC_WRITE, 0,
                                    nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return no_folder_lock;
    return reinterpret_cast<FolderLock>(file);
}

}  // namespace

FolderLock create_locked_file(const QString& path) { return open_locked(path, CREATE_NEW); }

FolderLock lock_existing_file(const QString& path) { return open_locked(path, OPEN_EXISTING); }

void release_lock(FolderLock lock) {
    if (lock != no_folder_lock) CloseHandle(reinterpret_cast<HANDLE>(lock));
}

// The folder inherits the permissions of the user's temporary folder, which is the user's own.
QString make_private_folder(const QString& base) {
    static const QLatin1StringView letters("abcdefghijklmnopqrstuvwxyz0123456789");
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString path = base;
        for (int n = 0; n < 6; ++n) {
            path += QChar(letters[QRandomGenerator::global()->bounded(letters.size())]);
        }
        if (CreateDirectoryW(wide(long_native_path(path)), nullptr)) return path;
        if (GetLastError() != ERROR_ALREADY_EXISTS) return {};
    }
    return {};
}

}  // namespace inspection
