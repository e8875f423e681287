#pragma once

#include <QString>

namespace inspection {

// A path in the form Windows' wide file calls take at any length, the form Qt hands them:
// absolute and clean, with backslashes and the \\?\ prefix (\\?\UNC\ for a network share).
// Without the prefix those calls fail for a path of 260 characters or more.
QString long_native_path(const QString& path);

// The characters of a native path as the wide calls take them, valid while the text lives.
inline const wchar_t* wide(const QString& native) {
    return reinterpret_cast<const wchar_t*>(native.utf16());
}

}  // namespace inspection
