#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "common/files/file_state.h"
#include "common/recordfile/lock_wait.h"
#include "common/recordfile/record_engine.h"
#include "common/recordfile/sqlcipher.h"

namespace inspection {

// One open record file: its SQLite connection, the rowids of its records in order, and the
// fields of the current record.
class RecordConnection {
public:
    ~RecordConnection();
    RecordConnection(const RecordConnection&) = delete;
    RecordConnection& operator=(const RecordConnection&) = delete;

    // Opens and checks a file; the connection on success, the reason otherwise.
    static OpenError open(const QString& path, const QByteArray& password, int field_count,
                          Trust trust, std::unique_ptr<RecordConnection>& connection);
    // Checks a file as open does, without reading its records or keeping it open.
    static OpenError check_file(const QString& path, const QByteArray& password, int field_count,
                                Trust trust);
    // A connection to a file that create_record_file is making.
    static std::unique_ptr<RecordConnection> create(const QString& path, const QByteArray& password,
                                                    int field_count);

    const QString& path() const { return path_; }
    Trust trust() const { return trust_; }
    // Whether the connection was opened with password, and the file it opened, as it was then.
    bool opened_with(const QByteArray& password) const;
    const std::optional<FileState>& opened_file() const { return opened_file_; }
    int field_count() const { return field_count_; }
    // A codec, corruption or I/O error was met; the connection must be closed.
    bool broken() const { return broken_; }
    // Whether the last operation that failed met another connection's lock for the whole wait;
    // forget_failure starts an operation afresh.
    bool failed_on_lock() const { return (last_failure_ & 0xff) == SQLITE_BUSY; }
    void forget_failure() { last_failure_ = SQLITE_OK; }
    // Who held the file when the last wait for its lock was given up (see LockWait).
    const QStringList& lock_holders() const { return lock_wait_->holders(); }

    int record_count() const { return static_cast<int>(rowids_.size()); }
    int current_record() const { return current_; }
    bool go_to_record(int n);
    // Makes the first record current, after rereading what another connection changed since;
    // in_use or not_record_file when the file could not be read.
    OpenError go_to_first_record();
    // Appends a record of fields in one statement, the rest empty; false when fields holds
    // more texts than the layout has fields.
    bool append_record(const QStringList& fields);
    bool clear_records();
    bool commit_without_waiting_for_disk() {
        return exec("PRAGMA journal_mode = MEMORY") && exec("PRAGMA synchronous = OFF");
    }
    QString read_field(int number) const;
    // The fields of the current record, m1 first; empty when there is none.
    const QStringList& fields() const { return fields_; }
    // Hands every record in order to visit; false when one could not be read.
    bool for_each_record(const std::function<void(const QStringList&)>& visit);
    // Hands the chosen fields of every record in order to visit; false when one could not be
    // read or a chosen number is out of range.
    bool for_each_record_fields(std::span<const int> fields,
                                const std::function<void(FieldViews)>& visit);
    bool write_field(int number, const QString& text);
    bool find_record(int number, const QString& text);
    bool find_record_containing(int number, const QString& text);

    // Begins a write transaction with the file's write lock taken, the cached records made
    // current with the file first when another connection committed since they were read.
    bool begin();
    bool commit();
    void rollback();
    bool in_transaction() const { return sqlite3_get_autocommit(db_) == 0; }

    // The file's bytes as they are on disk, read through the connection's own file handle
    // under a read lock.
    bool read_file_bytes(QByteArray& bytes);

    // Joins the own record file at path, of field_count fields, to this connection, so that a
    // transaction here writes both files in one commit; outside a transaction only, one file at
    // a time. Opening errors as open gives them.
    OpenError attach(const QString& path, const QByteArray& password, int field_count);
    bool has_attached() const { return attached_field_count_ > 0; }
    // Appends a record to the attached file in one statement, the rest of its fields empty.
    bool append_attached_record(const QStringList& fields);
    // Lets the attached file go; outside a transaction only.
    void detach();

private:
    RecordConnection(sqlite3* db, QString path, int field_count, Trust trust);
    // The checks of open; with_records, the records counted and the first one made current.
    OpenError check(Trust trust, bool with_records);
    static OpenError open_checked(const QString& path, const QByteArray& password, int field_count,
                                  Trust trust, bool with_records,
                                  std::unique_ptr<RecordConnection>& connection);
    // The one value of a query that gives one row of one column; false when it gives no row,
    // more than one, or fails.
    bool single_value(const QByteArray& sql, QString& value);
    // Whether schema holds exactly a records table of its user_version's layout, marked as a
    // record file: none, not_record_file or wrong_layout.
    OpenError check_layout(const QByteArray& schema, int field_count);
    bool prepare(sqlite3_stmt*& statement, const QByteArray& sql);
    bool exec(const char* sql);
    // Notes an SQLite result; codec, corruption and I/O errors break the connection.
    bool ok(int result, int expected = SQLITE_OK);
    // Why the last read failed: another connection's lock, or anything else.
    OpenError read_failure() const;
    bool load_rowids();
    // SQLite's count of commits by other connections; the cached records are stale when it moved.
    sqlite3_int64 data_version();
    // Rereads the rowids when data_version moved; the current record stays the one it was, by
    // its rowid, or there is none when another connection removed it. False on a read error.
    bool catch_up();
    // Hands the records from record first on, at most limit of them, to take in order; false
    // on a read error.
    bool read_rows(int first, int limit, const std::function<void(QStringList&&)>& take);
    bool load_current();
    // Makes current the first record, in rowid order, whose field n meets condition: SQL in
    // which %1 stands for the field's text (NULL read as empty) and ?1 for text. statement is
    // the field's own for this condition, prepared when first used.
    bool find_first(sqlite3_stmt*& statement, int number, const char* condition,
                    const QString& text);
    // Makes current the record of rowid; false, and no current record, when there is none.
    bool go_to_rowid(sqlite3_int64 rowid);
    // The rowid of the first record whose field number holds text (as UTF-8): 0 when none does,
    // from the field's index in memory, built afresh when another connection has committed since
    // or another field is searched; nothing when the index cannot be read.
    std::optional<sqlite3_int64> first_holding(int number, const QByteArray& text);
    bool build_field_index(int number, sqlite3_int64 version);

    sqlite3* db_;
    QString path_;
    std::unique_ptr<LockWait> lock_wait_;  // db_'s busy handler
    QByteArray password_;                  // wiped when the connection goes
    std::optional<FileState> opened_file_;
    int field_count_;
    int attached_field_count_ = 0;  // 0: no file attached
    Trust trust_;
    bool broken_ = false;
    int last_failure_ = SQLITE_OK;  // the result of the last operation that failed
    std::vector<sqlite3_int64> rowids_;
    int current_ = 0;
    sqlite3_int64 data_version_ = 0;
    QStringList fields_;  // of the current record, index 0 = m1
    static constexpr int read_ahead = 128;
    std::vector<QStringList> block_;  // the records from block_first_ on, as read ahead
    int block_first_ = 0;
    sqlite3_stmt* select_records_ = nullptr;
    sqlite3_stmt* insert_record_ = nullptr;
    std::vector<sqlite3_stmt*> updates_;   // per field, prepared when first used
    std::vector<sqlite3_stmt*> finds_;     // per field, prepared when first used
    std::vector<sqlite3_stmt*> contains_;  // per field, prepared when first used

    // The field searched last, each of its texts with the rowid of the first record holding it, as
    // of data_version: the file has no index, and an import's duplicate test searches the whole
    // file once per record. Own appends add their texts; any other change of the field (a write,
    // a rollback, emptying) drops the index, which the next search builds again.
    struct FieldIndex {
        int field = 0;
        sqlite3_int64 version = -1;
        QHash<QByteArray, sqlite3_int64> first_rowids;
    };
    std::optional<FieldIndex> field_index_;
};

// Opens an SQLite connection to path with flags as every record file's connection is opened,
// waiting for another connection's lock as set_busy_timeout says.
int open_connection(const QString& path, int flags, sqlite3** db);

// The statement that creates the records table of a layout.
QByteArray create_table_sql(int field_count);

}  // namespace inspection
