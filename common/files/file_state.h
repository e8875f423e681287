#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace inspection {

// What the file system tells of a file: which file it is and when and how it last changed. Two
// equal states of a path mean the path names the same file, unchanged, as far as the file system
// can tell.
struct FileState {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modified_ns = 0;
    std::int64_t changed_ns = 0;

    bool same_file(const FileState& other) const {
        return device == other.device && inode == other.inode;
    }
    bool operator==(const FileState&) const = default;
};

// The state of the file that path names now; nothing when there is none.
std::optional<FileState> file_state(const QString& path);

// The same read by the name alone, for a file that another program may delete at any moment
// (SQLite's journal): on Windows a file deleted while someone has it open keeps its name until
// it is closed, refused to everyone, and SQLite fails to make its next journal. Without opening
// the file Windows tells no device and inode: there both are 0.
std::optional<FileState> file_state_by_name(const QString& path);

}  // namespace inspection
