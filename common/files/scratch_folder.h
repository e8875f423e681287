#pragma once

#include <QString>
#include <memory>

#include "common/files/folder_lock.h"

namespace inspection {

// A private folder in the system's temporary folder, removed with what it holds when the object
// goes. A process killed outright cannot remove it; the folder therefore holds a lock for as long
// as its owner lives, and the next ScratchFolder of the same name prefix removes every folder
// whose lock nobody holds any more.
class ScratchFolder {
public:
    // A folder "<prefix>-XXXXXX" in temp_root (the system's temporary folder when empty).
    explicit ScratchFolder(const QString& prefix, const QString& temp_root = {});
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    bool is_valid() const { return !path_.isEmpty(); }
    QString path() const { return path_; }
    QString file_path(const QString& name) const;

private:
    QString path_;
    FolderLock lock_ = no_folder_lock;  // held while the folder lives
};

}  // namespace inspection
