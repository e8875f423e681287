#include "common/files/file_state.h"

#include <windows.h>

#include "common/files/long_path_windows.h"

namespace inspection {
namespace {

std::int64_t ticks(const LARGE_INTEGER& time) { return time.QuadPart; }

// A FILETIME counts 100 ns since 1601; only differences between states matter here.
std::int64_t nanoseconds(std::int64_t ticks) { return ticks * 100; }

}  // namespace

// Windows has no inode numbers (MinGW's stat gives 0 for every file): a file is told apart by
// the serial number of its volume and its index on that volume.
std::optional<FileState> file_state(const QString& path) {
    const QString native = long_native_path(path);
    // No access asked beyond the attributes, and every sharing allowed: reading the state never
    // keeps another program out. Backup semantics let a folder be opened too.
    const HANDLE file = CreateFileW(wide(native), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    FILE_BASIC_INFO times{};
    const bool known = GetFileInformationByHandle(file, &info) &&
                       GetFileInformationByHandleEx(file, FileBasicInfo, &times, sizeof times);
    CloseHandle(file);
    if (!known) return std::nullopt;
    const auto high_low = [](DWORD high, DWORD low) {
        return (static_cast<std::uint64_t>(high) << 32) | low;
    };
    return FileState{info.dwVolumeSerialNumber, high_low(info.nFileIndexHigh, info.nFileIndexLow),
                     static_cast<std::int64_t>(high_low(info.nFileSizeHigh, info.nFileSizeLow)),
                     nanoseconds(ticks(times.LastWriteTime)), nanoseconds(ticks(times.ChangeTime))};
}

}  // namespace inspection
