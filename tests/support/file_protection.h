#pragma once

#include <QString>
#include <string>

namespace inspection::test_support {

// Makes the file readable and writable by its owner alone, as a user protects a file that holds
// a password: mode 0600 on POSIX, on Windows an access list of its own that lets in the user
// alone and takes nothing from the folder.
bool make_private(const QString& path);

// The file's protection as text that two files compare by: its mode on POSIX, its access list
// on Windows; empty when it cannot be read.
std::string protection_of(const QString& path);

}  // namespace inspection::test_support
