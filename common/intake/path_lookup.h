#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

// What the intake's walk asks the file system of the paths it meets.
namespace inspection::intake {

// Which file or folder a path names, the same through every link to it.
using FileIdentity = std::pair<std::uint64_t, std::uint64_t>;

struct PathLookup {
    int error = 0;         // an errno value: the path itself could not be looked up
    bool is_link = false;  // the path is a symbolic link
    int target_error = 0;  // an errno value: what the path leads to could not be looked up
    bool is_folder = false;
    bool is_regular_file = false;
    FileIdentity identity;
};

PathLookup look_up_path(const QString& path);

// The path with every link resolved, '/' between its names, as bytes to compare; empty when it
// cannot be resolved.
QByteArray resolved_path(const QString& path);

// 0 when this user may read the file at path, otherwise an errno value that says why not.
int read_access_error(const QString& path);

struct FolderNames {
    bool opened = false;  // false: the folder could not be listed at all (error tells why)
    int error = 0;        // an errno value when listing failed, perhaps part way
    std::vector<QByteArray> names;  // each as the bytes native_path gives, hidden ones left out
};

// The names in a folder that do not begin with a dot, in no particular order.
FolderNames folder_names(const QString& path);

}  // namespace inspection::intake
