#pragma once

#include <QString>
#include <cstdint>

namespace inspection {

// A lock on a file that lasts while it is held, and ends with its process however that ends.
using FolderLock = std::intptr_t;
inline constexpr FolderLock no_folder_lock = -1;

// Makes the file at path (never an existing one) and locks it; no_folder_lock when it cannot.
FolderLock create_locked_file(const QString& path);

// Locks the existing file at path; no_folder_lock when another process holds its lock.
FolderLock lock_existing_file(const QString& path);

void release_lock(FolderLock lock);

// Makes a new folder base + six random characters that only this user may enter; its path,
// empty when none could be made.
QString make_private_folder(const QString& base);

}  // namespace inspection
