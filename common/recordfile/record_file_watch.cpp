#include "common/recordfile/record_file_watch.h"

#include <QFileInfo>

#include "common/recordfile/cipher_settings.h"
#include "common/recordfile/record_connection.h"

namespace inspection {

RecordFileWatch::RecordFileWatch(QString path, std::function<QByteArray()> password)
    : path_(std::move(path)), password_(std::move(password)), seen_(file_state(path_)) {
    connect();
}

RecordFileWatch::~RecordFileWatch() { disconnect(); }

bool RecordFileWatch::changed() {
    const std::optional<FileState> now = file_state(path_);
    if (now != seen_) {
        const bool other_file = !now || !seen_ || !now->same_file(*seen_);
        seen_ = now;
        if (other_file || !db_) {
            disconnect();
            connect();
        } else {
            commits_ = commits();
        }
        return true;
    }
    if (!db_) return false;
    const std::optional<sqlite3_int64> count = commits();
    if (!count || count == commits_) return false;
    // A count that could not be read before may hide a commit: told as a change.
    commits_ = count;
    return true;
}

std::optional<sqlite3_int64> RecordFileWatch::commits() {
    sqlite3_stmt* statement = nullptr;
    std::optional<sqlite3_int64> count;
    int result = sqlite3_prepare_v2(db_, "PRAGMA data_version", -1, &statement, nullptr);
    if (result == SQLITE_OK) result = sqlite3_step(statement);
    if (result == SQLITE_ROW) count = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    // Another connection's lock lets it be read later; any other failure (a wrong password, a
    // file that is no record file) stays until the file changes.
    if (!count && (result & 0xff) != SQLITE_BUSY) disconnect();
    return count;
}

void RecordFileWatch::connect() {
    commits_.reset();
    if (!seen_) return;
    const QString absolute = QFileInfo(path_).absoluteFilePath();
    if (inspection::open_connection(absolute, SQLITE_OPEN_READONLY, &db_) != SQLITE_OK ||
        !apply_cipher_settings(db_, password_())) {
        disconnect();
        return;
    }
    // Asked on the GUI thread: a lock held elsewhere is waited for by asking again later.
    sqlite3_busy_timeout(db_, 0);
    commits_ = commits();
}

void RecordFileWatch::disconnect() {
    sqlite3_close(db_);
    db_ = nullptr;
    commits_.reset();
}

}  // namespace inspection
