#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "common/files/file_state.h"
#include "common/recordfile/sqlcipher.h"

namespace inspection {

// Tells whether a record file changed, by whichever program changed it: a commit of any other
// connection, seen in SQLite's data_version on a connection kept open for it, or another file at
// the path (made, replaced, removed, or changed on disk), seen in the file's state. The kept
// connection reads nothing but the file's first page and never waits for another connection's
// lock, so asking costs next to nothing when nothing changed.
class RecordFileWatch {
public:
    // password is asked for whenever the file at path has to be opened afresh, so that a
    // changed setting is followed.
    RecordFileWatch(QString path, std::function<QByteArray()> password);
    ~RecordFileWatch();
    RecordFileWatch(const RecordFileWatch&) = delete;
    RecordFileWatch& operator=(const RecordFileWatch&) = delete;

    // Whether the file changed since the last time this was asked; the first time, whether it
    // changed since the watch was made. While another connection holds the file's write lock,
    // a change it commits is told when it is asked next.
    bool changed();

private:
    // SQLite's count of the other connections' commits, nothing when it cannot be read now.
    std::optional<sqlite3_int64> commits();
    // Opens the kept connection to the file at the path, when it can be opened and keyed.
    void connect();
    void disconnect();

    QString path_;
    std::function<QByteArray()> password_;
    std::optional<FileState> seen_;  // the file at the path as last seen; none: no file
    sqlite3* db_ = nullptr;          // to the file seen, when it could be opened
    std::optional<sqlite3_int64> commits_;
};

}  // namespace inspection
