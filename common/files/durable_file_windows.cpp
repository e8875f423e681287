#include "common/files/durable_file.h"

#include <QThread>

#include <windows.h>

#include "common/files/long_path_windows.h"

namespace inspection {
namespace {

// A virus scanner or indexer opens a new file for a moment after it is written; a rename meets
// it as a sharing violation. Ten tries over about a second outlast it.
constexpr int move_attempts = 10;
constexpr unsigned long move_pause_ms = 100;

bool is_transient(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
           error == ERROR_ACCESS_DENIED;
}

bool move(const QString& from, const QString& to, DWORD flags) {
    const QString source = long_native_path(from);
    const QString target = long_native_path(to);
    for (int attempt = 1;; ++attempt) {
        if (MoveFileExW(wide(source), wide(target), flags | MOVEFILE_WRITE_THROUGH)) return true;
        if (attempt == move_attempts || !is_transient(GetLastError())) return false;
        QThread::msleep(move_pause_ms);
    }
}

bool write_all(HANDLE file, const char* data, qsizetype size) {
    while (size > 0) {
        const DWORD chunk = static_cast<DWORD>(std::min<qsizetype>(size, 1 << 30));
        DWORD written = 0;
        if (!WriteFile(file, data, chunk, &written, nullptr)) return false;
        data += written;
        size -= written;
    }
    return true;
}

}  // namespace

NewFileOutcome write_new_file(const QString& path, const FileContent& content) {
    const QString native = long_native_path(path);
    const HANDLE file = CreateFileW(wide(native), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? NewFileOutcome::exists
                                                                           : NewFileOutcome::failed;
    }
    const bool written = content([file](QByteArrayView bytes) {
                             return write_all(file, bytes.data(), bytes.size());
                         }) &&
                         FlushFileBuffers(file);
    const bool closed = CloseHandle(file);
    if (written && closed) return NewFileOutcome::written;
    DeleteFileW(wide(native));
    return NewFileOutcome::failed;
}

bool replace_file(const QString& from, const QString& to) {
    return move(from, to, MOVEFILE_REPLACE_EXISTING);
}

bool publish_new_file(const QString& from, const QString& to) { return move(from, to, 0); }

bool add_second_name(const QString& existing, const QString& name) {
    const QString native_existing = long_native_path(existing);
    return CreateHardLinkW(wide(long_native_path(name)), wide(native_existing), nullptr);
}

// Opening the file for deletion, with every sharing allowed, fails exactly while another
// handle keeps deletion out; the handle is closed at once. No file at all is replaced by any.
bool may_replace(const QString& path) {
    const QString native = long_native_path(path);
    const DWORD attributes = GetFileAttributesW(wide(native));
    if (attributes == INVALID_FILE_ATTRIBUTES) return GetLastError() == ERROR_FILE_NOT_FOUND;
    if (attributes & FILE_ATTRIBUTE_READONLY) return false;
    const HANDLE file =
        CreateFileW(wide(native), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

// NTFS journals its folders itself, and MOVEFILE_WRITE_THROUGH returns only once the rename is
// on disk: there is nothing to flush, and Windows opens no folder for flushing anyway.
void sync_folder(const QString&) {}

}  // namespace inspection
