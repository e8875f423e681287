/*
 * Compares the file's state with the last one seen, and leaves the answer to the commit watch only
 * when the two are equal.
 */
#include "common/recordfile/record_file_watch.h"

namespace inspection {

RecordFileWatch::RecordFileWatch(QString path, std::function<QByteArray()> password)
    : path_(std::move(path)), seen_(file_state(path_)), commits_(path_, std::move(password)) {}

bool RecordFileWatch::changed() {
    const std::optional<FileState> now = file_state(path_);
    if (now == seen_) return commits_.committed();
    // A file that appeared or vanished counts as another file too.
    const bool other_file = !now || !seen_ || !now->same_file(*seen_);
    seen_ = now;
    commits_.catch_up(other_file);
    return true;
}

}  // namespace inspection
