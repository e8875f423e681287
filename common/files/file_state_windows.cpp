#include "common/files/file_state.h"

#include <windows.h>

#include "common/files/long_path_windows.h"

namespace inspection {
namespace {

std::int64_t ticks(const LARGE_INTEGER& time) { return time.QuadPart; }
std::int64_t ticks(const FILETIME& time) {
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) |
                                     time.dwLowDateTime);
}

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

// GetFileAttributesExW reads the attributes by the name and keeps no handle; it tells no file id
// and no change time (0 here too).
std::optional<FileState> file_state_by_name(const QString& path) {
    const QString native = long_native_path(path);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(wide(native), GetFileExInfoStandard, &data)) {
        return std::nullopt;
    }
    const std::uint64_t size =
        (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return FileState{0, 0, static_cast<std::int64_t>(size),
                     nanoseconds(ticks(data.ftLastWriteTime)), 0};
}

}  // namespace inspection
