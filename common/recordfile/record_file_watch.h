#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "common/files/file_state.h"
#include "common/recordfile/commit_watch.h"

namespace inspection {

// Tells whether a record file changed, by whichever program changed it: a commit of any
// connection (see CommitWatch), or another file at the path (made, replaced, removed, or
// changed on disk), seen in the file's state. Asking costs next to nothing when nothing changed.
class RecordFileWatch {
public:
    // password is asked for whenever the file at path has to be opened afresh, so that a
    // changed setting is followed.
    RecordFileWatch(QString path, std::function<QByteArray()> password);
    RecordFileWatch(const RecordFileWatch&) = delete;
    RecordFileWatch& operator=(const RecordFileWatch&) = delete;

    // Whether the file changed since the last time this was asked; the first time, whether it
    // changed since the watch was made. While another connection holds the file's write lock,
    // a change it commits is told when it is asked next.
    bool changed();

private:
    QString path_;
    std::optional<FileState> seen_;  // the file at the path as last seen; none: no file
    CommitWatch commits_;
};

}  // namespace inspection
