#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "common/files/file_state.h"

namespace inspection {

// Why an open failed; none when it succeeded.
enum class OpenError {
    none,
    missing,          // no such file
    not_record_file,  // wrong password, not a record file, or a damaged one
    wrong_layout,     // a record file with another field count or other field names
    unreadable,       // the file exists but cannot be read (permissions, I/O)
    in_use,           // another program's lock kept the file from being read
};

// A short Chinese sentence for a message box, e.g. "文件不存在。".
QString describe(OpenError error);

// Why a write failed; none when it succeeded.
enum class WriteError {
    none,
    in_use,  // another program's lock kept the write out for the whole wait
    failed,  // anything else: a full disk, an I/O error, a damaged or read-only file
};

// The words of a write-failure message that say what kept the file from being written, after
// the file's name: "无法写入", or "正被其他程序使用，无法写入" when another program's lock did.
QString cannot_write_text(WriteError error);
// The same naming the other programs when they are known (see RecordEngine::last_lock_holders):
// "正被其他程序（bureautool，进程 1234）使用，无法写入".
QString cannot_write_text(WriteError error, const QStringList& holders);

// The name of field n, from 1: "m<n>".
inline QString field_name(int number) { return QStringLiteral("m%1").arg(number); }

// Where a file comes from. A file from outside (an import, an archive) is opened read-only and
// fully checked before any record of it is read.
enum class Trust { own, untrusted };

class RecordConnection;

// The UTF-8 texts of some fields of one record, as for_each_record_fields hands them.
using FieldViews = std::span<const QUtf8StringView>;

// How long a read or write waits for a lock that another connection holds (another window, the
// sqlcipher shell, a command-line tool) before it fails. The programs hold a lock for one read
// or one commit, a few hundred milliseconds at most (a statistics pass over 10,000 records), so
// five seconds let a write through even on a loaded machine; a window kept waiting much longer
// seems hung, and a lock held that long is a forgotten transaction, which the user is told of.
inline constexpr std::chrono::milliseconds default_busy_timeout{5000};

// The wait of connections opened from now on; tests shorten it so that a held lock fails fast.
void set_busy_timeout(std::chrono::milliseconds timeout);

// The record files a program has open: each known by its path and optionally an alias, one of
// them current with one current record. Every operation works on the current file; with no file
// open, reads give empty text and writes fail. Every write is committed before it returns,
// unless a RecordTransaction groups it with others.
class RecordEngine {
public:
    RecordEngine();
    ~RecordEngine();
    RecordEngine(const RecordEngine&) = delete;
    RecordEngine& operator=(const RecordEngine&) = delete;

    // Opens path with the password and makes it current with its first record current. A file
    // that is already open becomes current again without being reopened. alias may be empty.
    OpenError open_record_file(const QString& path, const QString& alias, const QString& password,
                               int field_count, Trust trust = Trust::own);
    // Whether path opens as a record file of field_count fields, as open_record_file would find,
    // without reading its records or keeping it open: a look before a large file is opened
    // later, which saves the reading of every page now. The key derived stays for that open.
    static OpenError check_record_file(const QString& path, const QString& password,
                                       int field_count, Trust trust = Trust::own);
    bool set_current_record_file(const QString& alias);
    void close_record_file();
    void close_all_record_files();
    // Ends the connections kept for closed files, so that no file stays open through this
    // engine: Windows removes or replaces no file that is open.
    void drop_kept_connections();

    bool has_current_file() const;
    int record_count() const;
    // Makes record n (from 1) current; false, and no current record, when n is out of range.
    bool go_to_record(int n);
    // The number of the current record, 0 when there is none.
    int current_record() const;
    bool append_blank_record();
    // Appends a record whose field n holds fields[n - 1] (fields past the list stay empty); it
    // becomes current; false when fields holds more texts than the layout has fields. One
    // statement: the record is appended whole or not at all.
    bool append_record(const QStringList& fields);
    bool clear_records();
    // Lets the current file's commits go without waiting for the disk, the journal kept in
    // memory: for a scratch copy that is thrown away after use, never for a file whose writes
    // must last. False when no file is current or a transaction is open.
    bool commit_without_waiting_for_disk();
    // The text of field n (from 1) of the current record; empty when there is none or n is
    // out of range.
    QString read_field(int number) const;
    // The same by the field's name "m<n>" (see field_name); any other name reads empty text.
    QString read_field(const QString& name) const;
    // The fields of the current record, field 1 first; empty when there is none.
    QStringList read_record() const;
    // Hands every record of the current file to visit, in record order and each as read_record
    // gives it, in one pass over the file that holds one record at a time; visit must not use
    // the engine. The current record stays as it was. True with no file open, where there is no
    // record to hand; false when a record cannot be read (visit has seen the records before it),
    // and a file that the read error showed damaged is closed, as on any read.
    bool for_each_record(const std::function<void(const QStringList& record)>& visit);
    // The same pass handing only the chosen fields (numbers from 1, in the order chosen) of each
    // record, as UTF-8 views into the record read (NULL as empty text) that last only during the
    // visit: a pass that needs a few fields, or only figures, makes no QString of any field.
    // False as well when a chosen number is out of range.
    bool for_each_record_fields(std::span<const int> fields,
                                const std::function<void(FieldViews record)>& visit);
    // Every record of the current file, as for_each_record hands them: an empty list with no
    // file open, nothing when a record cannot be read.
    std::optional<std::vector<QStringList>> read_all_records();
    bool write_field(int number, const QString& text);
    // Why the last write failed (a write, or a transaction's begin or commit); none when it
    // succeeded. A write that waited its whole busy timeout for another connection's lock is
    // in_use.
    WriteError last_write_error() const { return write_error_; }
    // When the last write failed as in_use: the other programs that held the file then, as
    // lock_holders names them; empty when none is known.
    const QStringList& last_lock_holders() const { return lock_holders_; }
    // Makes current the first record, from record 1, whose field n equals text exactly; false,
    // and the current record unchanged, when none does or n is out of range.
    bool find_record(int number, const QString& text);
    // The same by the field's name "m<n>"; false for any other name.
    bool find_record(const QString& field_name, const QString& text);
    // Makes current the first record, from record 1, whose field n contains text (case
    // sensitive; an empty text is in every field); false, and the current record unchanged,
    // when none does or n is out of range. One query over the file instead of a read per record.
    bool find_record_containing(int number, const QString& text);

    // Copies a record file to target atomically. When source is open here, the copy is taken
    // through its connection under a read lock, so it holds every committed write and leaves
    // the connection and its locks as they were.
    bool copy_record_file(const QString& source, const QString& target);

private:
    friend class RecordTransaction;
    friend class AttachedRecordFile;
    // A closed file's connection. Reopening a large file costs the decryption of every page
    // again: a connection kept with its page cache while its file is unchanged saves that. An
    // idle connection holds no lock and no pending write.
    struct IdleConnection {
        QString key;
        FileState file;  // as it was when closed
        std::unique_ptr<RecordConnection> connection;
    };

    RecordConnection* current() const;
    // Notes how a write on connection ended: last_write_error and last_lock_holders.
    void note_write(const RecordConnection& connection, bool done);
    RecordConnection* find_open(const QString& key) const;
    void close(RecordConnection* connection);
    // Closes a connection that met a codec or corruption error; it is never written again.
    void drop_if_broken(RecordConnection* connection);
    // Runs an operation on the current file and drops the file when the operation broke it;
    // false when no file is current.
    template <typename Operation>
    bool on_current(Operation operation);
    // The same for a write, noting why it failed.
    template <typename Operation>
    bool write_on_current(Operation operation);

    // Keeps the connection of a file just closed for a later open of the same file, or
    // destroys it. A file has no idle connection while it is open: opening takes it.
    void keep_idle(const QString& key, std::unique_ptr<RecordConnection> connection);
    // Takes the idle connection to the file at key out of the idle ones.
    std::optional<IdleConnection> take_idle(const QString& key);
    // The idle connection to the file at key when it can serve this open, ready at its first
    // record; null otherwise, and any idle connection to that file is destroyed.
    std::unique_ptr<RecordConnection> reuse_idle(const QString& key, const QByteArray& password,
                                                 int field_count, Trust trust);

    std::map<QString, std::unique_ptr<RecordConnection>> open_;  // by canonical path
    std::map<QString, QString> aliases_;                         // alias -> canonical path
    RecordConnection* current_ = nullptr;
    RecordConnection* transaction_connection_ = nullptr;  // the one open RecordTransaction's
    RecordConnection* attached_connection_ = nullptr;     // the one AttachedRecordFile's
    WriteError write_error_ = WriteError::none;
    QStringList lock_holders_;

#ifdef Q_OS_WIN
    // Windows removes, renames or replaces no file that is open: a file this program closed
    // stays free for other programs and for Explorer, so no connection of it is kept.
    static constexpr size_t max_idle = 0;
#else
    static constexpr size_t max_idle = 2;
#endif
    std::vector<IdleConnection> idle_;  // the most recently closed last
};

// Groups the writes of one command on the current file into one commit. Without commit(), the
// destructor rolls every write of the group back. The group takes the file's write lock as it
// begins, waiting for another connection's as a write does, so no other connection writes
// between its reads and its writes; what the engine shows of the file is then read afresh when
// another connection committed since.
class RecordTransaction {
public:
    explicit RecordTransaction(RecordEngine& engine);
    ~RecordTransaction();
    RecordTransaction(const RecordTransaction&) = delete;
    RecordTransaction& operator=(const RecordTransaction&) = delete;

    // Whether the group is open: false when it could not begin, after commit, or when its
    // file was closed meanwhile (which rolled the group back).
    bool active() const;
    bool commit();

private:
    void release();

    RecordEngine& engine_;
    RecordConnection* connection_ = nullptr;
};

// A second record file written in the same commits as the current file while the object lives:
// a record appended to it inside a RecordTransaction on the current file is committed with the
// transaction's writes, and rolled back with them, so that neither file holds its part without
// the other (a log kept beside the records it tells of). The file is made, empty, when it does
// not exist yet. Made before the transaction begins and ended after it ends, since SQLite joins
// and parts files only between transactions; one at a time per engine.
class AttachedRecordFile {
public:
    AttachedRecordFile(RecordEngine& engine, const QString& path, const QString& password,
                       int field_count);
    ~AttachedRecordFile();
    AttachedRecordFile(const AttachedRecordFile&) = delete;
    AttachedRecordFile& operator=(const AttachedRecordFile&) = delete;

    // Why the file could not be joined; none when it is. With no current file, unreadable.
    OpenError error() const { return error_; }
    // Appends a record whose field n holds fields[n - 1] to the joined file, inside the
    // RecordTransaction of the current file; false outside one, when fields holds more texts
    // than the layout has fields, or when the write failed (last_write_error says why).
    bool append_record(const QStringList& fields);

private:
    bool joined() const;

    RecordEngine& engine_;
    RecordConnection* connection_ = nullptr;
    OpenError error_ = OpenError::none;
};

// Creates an empty record file of the layout, encrypted with password. Refuses to replace an
// existing file; nothing is left behind when it fails.
bool create_record_file(const QString& path, const QString& password, int field_count);

}  // namespace inspection
