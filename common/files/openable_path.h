#pragma once

#include <QString>

namespace inspection {

// A path that Qt and SQLite can open for the file at path (see native_path.h): path itself when
// it is all UTF-8; otherwise /proc/self/fd/N of a descriptor to the file, opened by its exact
// bytes and held while this lives. When the file cannot be opened it is path, whose open then
// fails as for a file that is not there.
class OpenablePath {
public:
    explicit OpenablePath(const QString& path);
    ~OpenablePath();
    OpenablePath(const OpenablePath&) = delete;
    OpenablePath& operator=(const OpenablePath&) = delete;

    const QString& path() const { return path_; }

private:
    int descriptor_ = -1;
    QString path_;
};

}  // namespace inspection
