/*
 * Keeps a program's open record files in a map by canonical path, with aliases as a second way in,
 * and passes each operation to the connection of the current file. Reads go through on_current and
 * single writes through write_on_current, which also records why a write failed; both close a
 * connection that the operation broke. Closed files may linger in a short idle list that the next
 * open of the same file draws on. RecordTransaction and AttachedRecordFile share the engine's raw
 * pointers to their connection, so closing a file clears those pointers, and both objects then see
 * that they have lost it.
 */
#include "common/recordfile/record_engine.h"

#include <QFileInfo>
#include <algorithm>

#include "common/files/atomic_copy.h"
#include "common/recordfile/record_connection.h"

namespace inspection {
namespace {

// The field number of a name "m<n>" (n from 1, no leading zero); 0 for any other name.
int field_number(const QString& name) {
    // At most five digits follow the m, so the number stays at or below 99999 and cannot overflow
    // an int. "m0" and "m01" fall out here by their leading zero.
    if (name.size() < 2 || name.size() > 6 || name[0] != QLatin1Char('m') ||
        name[1] == QLatin1Char('0')) {
        return 0;
    }
    int number = 0;
    for (qsizetype i = 1; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        // Compared with the ASCII digits only, so a full-width digit is refused too.
        if (c < u'0' || c > u'9') return 0;
        // For "m305" number goes 3, 30, 305.
        number = number * 10 + (c - u'0');
    }
    return number;
}

// Resolves links and relative parts, so that two spellings of one path share one key; Qt gives an
// empty string when the file does not exist.
QString canonical(const QString& path) { return QFileInfo(path).canonicalFilePath(); }

// Relies on the caller having called forget_failure before the operation; otherwise a lock met by
// an earlier one would be reported as the cause of this failure.
WriteError write_outcome(const RecordConnection& connection, bool done) {
    if (done) return WriteError::none;
    return connection.failed_on_lock() ? WriteError::in_use : WriteError::failed;
}

}  // namespace

QString describe(OpenError error) {
    switch (error) {
        case OpenError::none:
            return {};
        case OpenError::missing:
            return QStringLiteral("找不到数据文件。");
        case OpenError::not_record_file:
            return QStringLiteral("数据文件无法打开：密码不对、不是本系统的数据文件或文件已损坏。");
        case OpenError::wrong_layout:
            return QStringLiteral("数据文件的格式与本程序的数据不符。");
        case OpenError::unreadable:
            return QStringLiteral("数据文件无法读取。");
        case OpenError::in_use:
            return QStringLiteral("数据文件正被其他程序使用，请稍后再试。");
    }
    // Reached only by a value that is none of the enumerators; with no default case, a compiler
    // can warn when a new one is left out above.
    return {};
}

QString cannot_write_text(WriteError error) {
    return error == WriteError::in_use ? QStringLiteral("正被其他程序使用，无法写入")
                                       : QStringLiteral("无法写入");
}

QString cannot_write_text(WriteError error, const QStringList& holders) {
    // Only a lock has holders to name; any other failure, or a lock whose holders are unknown,
    // gets the shorter wording.
    if (error != WriteError::in_use || holders.isEmpty()) return cannot_write_text(error);
    return QStringLiteral("正被其他程序（%1）使用，无法写入")
        .arg(holders.join(QStringLiteral("；")));
}

// Defaulted here and not in the header, where RecordConnection is only declared: destroying the
// unique_ptrs needs the complete type.
RecordEngine::RecordEngine() = default;
RecordEngine::~RecordEngine() = default;

RecordConnection* RecordEngine::current() const { return current_; }

// Must run before drop_if_broken, which may destroy the connection; the holders are copied for
// that reason. Any outcome other than in_use empties the list, so names from an earlier lock do
// not linger.
void RecordEngine::note_write(const RecordConnection& connection, bool done) {
    write_error_ = write_outcome(connection, done);
    lock_holders_ = write_error_ == WriteError::in_use ? connection.lock_holders() : QStringList();
}

RecordConnection* RecordEngine::find_open(const QString& key) const {
    const auto at = open_.find(key);
    return at == open_.end() ? nullptr : at->second.get();
}

void RecordEngine::close(RecordConnection* connection) {
    if (!connection) return;
    // From here active() is false for the transaction object, so its destructor will not roll back
    // through a connection that may be gone.
    if (transaction_connection_ == connection) transaction_connection_ = nullptr;
    if (attached_connection_ == connection) {
        connection->detach();
        attached_connection_ = nullptr;
    }
    if (current_ == connection) current_ = nullptr;
    const auto at = std::find_if(open_.begin(), open_.end(),
                                 [&](const auto& open) { return open.second.get() == connection; });
    if (at == open_.end()) return;
    // Copied, because the erase below destroys the map's own key while the aliases and keep_idle
    // still need it.
    const QString key = at->first;
    // Ownership leaves the map before the erase, which would otherwise destroy the connection.
    std::unique_ptr<RecordConnection> closed = std::move(at->second);
    open_.erase(at);
    std::erase_if(aliases_, [&](const auto& alias) { return alias.second == key; });
    keep_idle(key, std::move(closed));
}

// Owns the connection by value, so each early return below destroys it.
void RecordEngine::keep_idle(const QString& key, std::unique_ptr<RecordConnection> connection) {
    // A connection with a transaction rolls it back as it is destroyed; an untrusted file is
    // checked afresh at every open.
    if (max_idle == 0 || connection->trust() != Trust::own || connection->broken() ||
        connection->in_transaction()) {
        return;
    }
    const std::optional<FileState> file = file_state(connection->path());
    const std::optional<FileState>& opened = connection->opened_file();
    // The path may name another file by now, for instance after a replacement by rename; the
    // connection would still read the old one and must not serve the new.
    if (!file || !opened || !file->same_file(*opened)) return;
    // The state stored is the one at closing, not at opening, so the connection's own writes do
    // not count as a change when the file is reopened.
    idle_.push_back(IdleConnection{key, *file, std::move(connection)});
    // The front is the one closed longest ago: with max_idle 2, closing A, B and C leaves B and C.
    if (idle_.size() > max_idle) idle_.erase(idle_.begin());
}

// Ownership passes to the caller; dropping the result ends the connection, which copy_record_file
// makes use of.
std::optional<RecordEngine::IdleConnection> RecordEngine::take_idle(const QString& key) {
    const auto at = std::find_if(idle_.begin(), idle_.end(),
                                 [&](const IdleConnection& idle) { return idle.key == key; });
    if (at == idle_.end()) return std::nullopt;
    IdleConnection idle = std::move(*at);
    idle_.erase(at);
    return idle;
}

std::unique_ptr<RecordConnection> RecordEngine::reuse_idle(const QString& key,
                                                           const QByteArray& password,
                                                           int field_count, Trust trust) {
    // Taken out of the list before the tests, so a connection that fails one is destroyed on
    // return and a fresh open does not leave a second one behind.
    std::optional<IdleConnection> idle = take_idle(key);
    if (!idle) return nullptr;
    RecordConnection& connection = *idle->connection;
    // Any change of the file since it was closed, even a rewrite in place, makes it a file to
    // open and check anew. A change the file system cannot tell, SQLite still sees by the
    // file's change counter and rereads.
    if (trust != Trust::own || connection.field_count() != field_count ||
        !connection.opened_with(password) || file_state(connection.path()) != idle->file) {
        return nullptr;
    }
    // A connection that cannot read the file now leaves the open, and its report, to a fresh one.
    if (connection.go_to_first_record() != OpenError::none) return nullptr;
    return std::move(idle->connection);
}

// After this call the pointer may dangle; callers read what they need from the connection
// beforehand.
void RecordEngine::drop_if_broken(RecordConnection* connection) {
    if (connection && connection->broken()) close(connection);
}

OpenError RecordEngine::open_record_file(const QString& path, const QString& alias,
                                         const QString& password, int field_count, Trust trust) {
    const QString key = canonical(path);
    // No canonical path means no key to file the connection under. A path that exists all the same
    // is reported as unreadable rather than missing.
    if (key.isEmpty()) {
        current_ = nullptr;
        return QFileInfo::exists(path) ? OpenError::unreadable : OpenError::missing;
    }
    RecordConnection* connection = find_open(key);
    // A file opened read-only as untrusted is reopened when it is needed as one's own.
    if (connection && connection->trust() == Trust::untrusted && trust == Trust::own) {
        // keep_idle refuses a connection that is not Trust::own, so this destroys it and the
        // branch for a file not open runs next.
        close(connection);
        connection = nullptr;
    }
    if (connection && connection->field_count() != field_count) {
        current_ = nullptr;
        return OpenError::wrong_layout;
    }
    if (!connection) {
        const QByteArray utf8_password = password.toUtf8();
        std::unique_ptr<RecordConnection> opened =
            reuse_idle(key, utf8_password, field_count, trust);
        if (!opened) {
            const OpenError error =
                RecordConnection::open(path, utf8_password, field_count, trust, opened);
            if (error != OpenError::none) {
                current_ = nullptr;
                return error;
            }
        }
        // The raw pointer is taken before the move empties opened; the map's unique_ptr keeps it
        // valid.
        connection = opened.get();
        open_[key] = std::move(opened);
    } else if (connection->go_to_first_record() == OpenError::in_use) {
        current_ = nullptr;
        return OpenError::in_use;
    }
    if (!alias.isEmpty()) {
        const auto taken = aliases_.find(alias);
        // An alias names one file at a time: if "data" stood for A and is now given to B, A is
        // closed. That close also erases the alias entry, so taken is invalid afterwards and the
        // alias is entered anew by its name.
        if (taken != aliases_.end() && taken->second != key) close(find_open(taken->second));
        aliases_[alias] = key;
    }
    // Set before the drop, because close clears current_ only when it points to the connection
    // being closed; the return value reads the outcome from it.
    current_ = connection;
    drop_if_broken(connection);
    return current_ ? OpenError::none : OpenError::not_record_file;
}

OpenError RecordEngine::check_record_file(const QString& path, const QString& password,
                                          int field_count, Trust trust) {
    return RecordConnection::check_file(path, password.toUtf8(), field_count, trust);
}

// An unknown alias leaves the current file as it was. A known one comes back with the record that
// was current in it, whereas open_record_file goes to the first.
bool RecordEngine::set_current_record_file(const QString& alias) {
    const auto at = aliases_.find(alias);
    if (at == aliases_.end()) return false;
    current_ = find_open(at->second);
    return current_ != nullptr;
}

void RecordEngine::close_record_file() { close(current_); }

void RecordEngine::close_all_record_files() {
    current_ = nullptr;
    transaction_connection_ = nullptr;
    // Detached before the connections go to keep_idle, so that an idle one does not hold the
    // attached file open.
    if (attached_connection_) attached_connection_->detach();
    attached_connection_ = nullptr;
    aliases_.clear();
    std::map<QString, std::unique_ptr<RecordConnection>> closed = std::move(open_);
    // A moved-from map is valid but its content is unspecified; clearing it makes it surely empty.
    open_.clear();
    // Goes in path order, so when more files qualify than max_idle allows, those last in that
    // order are kept.
    for (auto& [key, connection] : closed) keep_idle(key, std::move(connection));
}

// Files still open are not touched, nor are their aliases.
void RecordEngine::drop_kept_connections() { idle_.clear(); }

bool RecordEngine::has_current_file() const { return current_ != nullptr; }

int RecordEngine::record_count() const { return current_ ? current_->record_count() : 0; }

int RecordEngine::current_record() const { return current_ ? current_->current_record() : 0; }

template <typename Operation>
bool RecordEngine::on_current(Operation operation) {
    // A local copy, since closing a broken connection sets current_ to null. Reads leave
    // last_write_error as the last write set it.
    RecordConnection* connection = current_;
    if (!connection) return false;
    const bool done = operation(*connection);
    drop_if_broken(connection);
    return done;
}

template <typename Operation>
bool RecordEngine::write_on_current(Operation operation) {
    RecordConnection* connection = current_;
    if (!connection) {
        write_error_ = WriteError::failed;
        return false;
    }
    // The order matters: the old failure is forgotten, the operation runs, its outcome is noted,
    // and only then may the connection be destroyed.
    connection->forget_failure();
    const bool done = operation(*connection);
    note_write(*connection, done);
    drop_if_broken(connection);
    return done;
}

bool RecordEngine::go_to_record(int n) {
    return on_current([&](RecordConnection& connection) { return connection.go_to_record(n); });
}

bool RecordEngine::append_blank_record() { return append_record({}); }

bool RecordEngine::append_record(const QStringList& fields) {
    return write_on_current(
        [&](RecordConnection& connection) { return connection.append_record(fields); });
}

bool RecordEngine::commit_without_waiting_for_disk() {
    return on_current([](RecordConnection& connection) {
        return !connection.in_transaction() && connection.commit_without_waiting_for_disk();
    });
}

bool RecordEngine::clear_records() {
    return write_on_current(
        [&](RecordConnection& connection) { return connection.clear_records(); });
}

QString RecordEngine::read_field(int number) const {
    return current_ ? current_->read_field(number) : QString();
}

QString RecordEngine::read_field(const QString& name) const {
    // A name that is not of the form gives 0, which is no field's number, and so reads as empty
    // text.
    return read_field(field_number(name));
}

QStringList RecordEngine::read_record() const {
    return current_ ? current_->fields() : QStringList();
}

bool RecordEngine::for_each_record(const std::function<void(const QStringList&)>& visit) {
    if (!current_) return true;
    return on_current(
        [&](RecordConnection& connection) { return connection.for_each_record(visit); });
}

bool RecordEngine::for_each_record_fields(std::span<const int> fields,
                                          const std::function<void(FieldViews)>& visit) {
    if (!current_) return true;
    return on_current([&](RecordConnection& connection) {
        return connection.for_each_record_fields(fields, visit);
    });
}

std::optional<std::vector<QStringList>> RecordEngine::read_all_records() {
    std::vector<QStringList> records;
    records.reserve(static_cast<size_t>(record_count()));
    if (!for_each_record([&](const QStringList& record) { records.push_back(record); })) {
        // The records gathered before the failure are discarded, so a caller cannot mistake a part
        // for the whole.
        return std::nullopt;
    }
    return records;
}

bool RecordEngine::write_field(int number, const QString& text) {
    return write_on_current(
        [&](RecordConnection& connection) { return connection.write_field(number, text); });
}

bool RecordEngine::find_record(int number, const QString& text) {
    return on_current(
        [&](RecordConnection& connection) { return connection.find_record(number, text); });
}

bool RecordEngine::find_record_containing(int number, const QString& text) {
    return on_current([&](RecordConnection& connection) {
        return connection.find_record_containing(number, text);
    });
}

bool RecordEngine::find_record(const QString& field_name, const QString& text) {
    return find_record(field_number(field_name), text);
}

bool RecordEngine::copy_record_file(const QString& source, const QString& target) {
    const QString source_key = canonical(source);
    if (source_key.isEmpty()) return false;
    // Tested before anything is closed: a copy onto itself is already done, and the open
    // connection stays.
    if (same_file(source, target)) return true;
    // The target is replaced by rename: a connection to the old file would go on reading it.
    const QString target_key = canonical(target);
    close(find_open(target_key));
    // Has to follow the close, which may just have put this very connection among the idle ones;
    // the discarded result destroys it. A target that does not exist has an empty key and matches
    // nothing in either place.
    take_idle(target_key);
    RecordConnection* connection = find_open(source_key);
    if (!connection) return atomic_copy(source, target);
    QByteArray bytes;
    const bool read = connection->read_file_bytes(bytes);
    drop_if_broken(connection);
    // A failed read stops before the write, so the target keeps its old content.
    return read && write_file_atomically(target, bytes);
}

RecordTransaction::RecordTransaction(RecordEngine& engine) : engine_(engine) {
    RecordConnection* connection = engine.current_;
    // One group at a time: a second one made while the first is open stays inactive and notes a
    // failed write, without disturbing the first.
    if (!connection || engine.transaction_connection_) {
        engine.write_error_ = WriteError::failed;
        return;
    }
    connection->forget_failure();
    const bool begun = connection->begin();
    engine.note_write(*connection, begun);
    if (!begun) {
        engine.drop_if_broken(connection);
        return;
    }
    // Set only once begin has succeeded, so an active group is one that holds the write lock.
    connection_ = connection;
    engine.transaction_connection_ = connection;
}

RecordTransaction::~RecordTransaction() {
    if (active()) {
        connection_->rollback();
        engine_.drop_if_broken(connection_);
    }
    release();
}

bool RecordTransaction::active() const {
    // Compares the pointers without following them, because the connection may have been destroyed
    // when its file was closed.
    return connection_ && engine_.transaction_connection_ == connection_;
}

void RecordTransaction::release() {
    // A group that never began has a null connection_, which differs from the pointer of the group
    // that is open, so its end does not release the other's.
    if (engine_.transaction_connection_ == connection_) engine_.transaction_connection_ = nullptr;
    connection_ = nullptr;
}

bool RecordTransaction::commit() {
    if (!active()) return false;
    // Kept aside because release clears connection_ before the drop needs it.
    RecordConnection* connection = connection_;
    const bool committed = connection->commit();
    engine_.note_write(*connection, committed);
    release();
    engine_.drop_if_broken(connection);
    return committed;
}

AttachedRecordFile::AttachedRecordFile(RecordEngine& engine, const QString& path,
                                       const QString& password, int field_count)
    : engine_(engine) {
    RecordConnection* connection = engine.current_;
    // Refused inside a transaction, since SQLite attaches files only outside one, and while
    // another file is attached.
    if (!connection || engine.attached_connection_ || engine.transaction_connection_) {
        error_ = OpenError::unreadable;
        return;
    }
    // A file made by another program meanwhile is joined as it is.
    if (!QFileInfo::exists(path)) create_record_file(path, password, field_count);
    error_ = connection->attach(path, password.toUtf8(), field_count);
    if (error_ != OpenError::none) return;
    connection_ = connection;
    engine.attached_connection_ = connection;
}

AttachedRecordFile::~AttachedRecordFile() {
    // When the current file was closed meanwhile, close has already detached this one, and
    // connection_ must not be followed.
    if (!joined()) return;
    connection_->detach();
    engine_.attached_connection_ = nullptr;
}

bool AttachedRecordFile::joined() const {
    return connection_ && engine_.attached_connection_ == connection_;
}

bool AttachedRecordFile::append_record(const QStringList& fields) {
    // The transaction has to be on the same connection; without one the record would be committed
    // on its own, apart from the writes it belongs to.
    if (!joined() || engine_.transaction_connection_ != connection_) {
        engine_.write_error_ = WriteError::failed;
        return false;
    }
    connection_->forget_failure();
    const bool appended = connection_->append_attached_record(fields);
    engine_.note_write(*connection_, appended);
    // If the append broke the connection, this closes it: the group is rolled back as the
    // connection is destroyed, and both joined() and the transaction's active() turn false.
    engine_.drop_if_broken(connection_);
    return appended;
}

}  // namespace inspection
