#include <QFileInfo>
#include <optional>

#include "common/recordfile/cipher_settings.h"
#include "common/recordfile/commit_watch.h"
#include "common/recordfile/record_connection.h"
#include "common/recordfile/sqlcipher.h"

namespace inspection {

// The kept connection reads nothing but the file's first page and never waits for another
// connection's lock, so a look costs next to nothing when nothing changed.
struct CommitWatch::Seen {
    QString path;
    std::function<QByteArray()> password;
    sqlite3* db = nullptr;  // to the file followed, when it could be opened
    std::optional<sqlite3_int64> commits;

    ~Seen() { disconnect(); }

    // SQLite's count of the other connections' commits, nothing when it cannot be read now.
    std::optional<sqlite3_int64> count() {
        sqlite3_stmt* statement = nullptr;
        std::optional<sqlite3_int64> counted;
        int result = sqlite3_prepare_v2(db, "PRAGMA data_version", -1, &statement, nullptr);
        if (result == SQLITE_OK) result = sqlite3_step(statement);
        if (result == SQLITE_ROW) counted = sqlite3_column_int64(statement, 0);
        sqlite3_finalize(statement);
        // Another connection's lock lets it be read later; any other failure (a wrong password,
        // a file that is no record file) stays until the file changes.
        if (!counted && (result & 0xff) != SQLITE_BUSY) disconnect();
        return counted;
    }

    // Opens the kept connection to the file at the path, when it can be opened and keyed.
    void connect() {
        commits.reset();
        if (!QFileInfo::exists(path)) return;
        const QString absolute = QFileInfo(path).absoluteFilePath();
        if (open_connection(absolute, SQLITE_OPEN_READONLY, &db) != SQLITE_OK ||
            !apply_cipher_settings(db, password())) {
            disconnect();
            return;
        }
        // Asked on the GUI thread: a lock held elsewhere is waited for by asking again later.
        sqlite3_busy_timeout(db, 0);
        commits = count();
    }

    void disconnect() {
        sqlite3_close(db);
        db = nullptr;
        commits.reset();
    }
};

CommitWatch::CommitWatch(QString path, std::function<QByteArray()> password)
    : seen_(std::make_unique<Seen>(Seen{std::move(path), std::move(password), nullptr, {}})) {
    seen_->connect();
}

CommitWatch::~CommitWatch() = default;

void CommitWatch::catch_up(bool other_file) {
    if (other_file || !seen_->db) {
        seen_->disconnect();
        seen_->connect();
    } else {
        seen_->commits = seen_->count();
    }
}

bool CommitWatch::committed() {
    if (!seen_->db) return false;
    const std::optional<sqlite3_int64> count = seen_->count();
    if (!count || count == seen_->commits) return false;
    // A count that could not be read before may hide a commit: told as one.
    seen_->commits = count;
    return true;
}

}  // namespace inspection
