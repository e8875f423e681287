#include "common/recordfile/record_connection.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include <openssl/crypto.h>

#include "common/recordfile/cipher_settings.h"
#include "common/recordfile/derived_keys.h"
#include "common/recordfile/sqlite_file_name.h"

namespace inspection {
namespace {

// Resets a statement when the operation that stepped it ends, so that no lock outlives it.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    // The cached statement lives on after the texts bound to it with SQLITE_STATIC are gone, so
    // the bindings are cleared too. The result of the reset can be ignored: it repeats an error of
    // the last step, which the callers hand to ok themselves.
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement_;
};

// NULL gives an empty string. The length is asked after the text, so that it counts the bytes of
// the UTF-8 form just fetched.
QString column_text(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (!text) return {};
    return QString::fromUtf8(text, sqlite3_column_bytes(statement, column));
}

// Extended codes carry the primary code in their low byte: SQLITE_IOERR_SHORT_READ is 522, or
// 0x20A, and masks to 10, SQLITE_IOERR. A busy database is not fatal, so the connection stays
// usable after one.
bool is_fatal(int result) {
    const int primary = result & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_IOERR;
}

// Read when a connection opens, so a change reaches only the connections opened after it.
std::chrono::milliseconds busy_timeout = default_busy_timeout;

}  // namespace

void set_busy_timeout(std::chrono::milliseconds timeout) { busy_timeout = timeout; }

// Without SQLite's mutexes and memory statistics, which cost a lock per call: a connection is
// used by one thread at a time (each engine is one thread's; the intake reads submissions on
// every core, each with an engine of its own). It waits busy_timeout for another connection's
// lock; a record file's connection waits longer while the holder of the lock makes progress
// (see LockWait).
int open_connection(const QString& path, int flags, sqlite3** db) {
    static const bool configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    (void)configured;
    // SQLite takes its file names as UTF-8 on every system (QFile::encodeName would give the
    // ANSI code page on Windows).
    const int result = sqlite3_open_v2(sqlite_file_name(path).constData(), db,
                                       flags | SQLITE_OPEN_NOMUTEX, sqlite_file_layer());
    if (result == SQLITE_OK) sqlite3_busy_timeout(*db, static_cast<int>(busy_timeout.count()));
    return result;
}

// SQLite keeps this text in sqlite_master and check_layout compares it character by character, so
// a change of spacing, type or order here makes existing files fail as not_record_file. Two fields
// named A and B would give CREATE TABLE records (A TEXT, B TEXT).
QByteArray create_table_sql(int field_count) {
    QByteArray sql = "CREATE TABLE records (";
    for (int n = 1; n <= field_count; ++n) {
        if (n > 1) sql += ", ";
        sql += field_name(n).toLatin1() + " TEXT";
    }
    return sql + ")";
}

RecordConnection::RecordConnection(sqlite3* db, QString path, int field_count, Trust trust)
    : db_(db),
      path_(std::move(path)),
      lock_wait_(std::make_unique<LockWait>(path_, busy_timeout)),
      field_count_(field_count),
      trust_(trust),
      updates_(field_count + 1, nullptr),
      finds_(field_count + 1, nullptr),
      contains_(field_count + 1, nullptr) {
    lock_wait_->install(db_);
}

// The statements go before the connection, because sqlite3_close refuses a connection that still
// has unfinalized statements. Slots that were not used are null, which sqlite3_finalize ignores.
RecordConnection::~RecordConnection() {
    for (sqlite3_stmt* statement : updates_) sqlite3_finalize(statement);
    for (sqlite3_stmt* statement : finds_) sqlite3_finalize(statement);
    for (sqlite3_stmt* statement : contains_) sqlite3_finalize(statement);
    sqlite3_finalize(select_records_);
    sqlite3_finalize(insert_record_);
    // Closing with a transaction still open rolls it back.
    sqlite3_close(db_);
    if (!password_.isEmpty()) OPENSSL_cleanse(password_.data(), password_.size());
}

// The sizes are compared first, so that CRYPTO_memcmp stays within both buffers; its running time
// does not depend on where the bytes differ.
bool RecordConnection::opened_with(const QByteArray& password) const {
    return password_.size() == password.size() &&
           CRYPTO_memcmp(password_.constData(), password.constData(), password.size()) == 0;
}

OpenError RecordConnection::open(const QString& path, const QByteArray& password, int field_count,
                                 Trust trust, std::unique_ptr<RecordConnection>& connection) {
    return open_checked(path, password, field_count, trust, true, connection);
}

OpenError RecordConnection::check_file(const QString& path, const QByteArray& password,
                                       int field_count, Trust trust) {
    std::unique_ptr<RecordConnection> connection;
    return open_checked(path, password, field_count, trust, false, connection);
}

OpenError RecordConnection::open_checked(const QString& path, const QByteArray& password,
                                         int field_count, Trust trust, bool with_records,
                                         std::unique_ptr<RecordConnection>& connection) {
    const QFileInfo info(path);
    if (!info.exists()) return OpenError::missing;
    if (!info.isFile() || !info.isReadable()) return OpenError::unreadable;
    sqlite3* db = nullptr;
    const int flags = trust == Trust::untrusted ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    const int result = open_connection(info.absoluteFilePath(), flags, &db);
    if (result != SQLITE_OK) {
        sqlite3_close(db);
        return OpenError::unreadable;
    }
    std::unique_ptr<RecordConnection> opened(
        new RecordConnection(db, info.absoluteFilePath(), field_count, trust));
    if (!apply_cipher_settings(db, password)) return OpenError::unreadable;
    const OpenError error = opened->check(trust, with_records);
    if (error != OpenError::none) return error;
    opened->password_ = password;
    // Identifies the file SQLite holds open: the path named it a moment ago.
    opened->opened_file_ = file_state(opened->path_);
    connection = std::move(opened);
    return OpenError::none;
}

std::unique_ptr<RecordConnection> RecordConnection::create(const QString& path,
                                                           const QByteArray& password,
                                                           int field_count) {
    sqlite3* db = nullptr;
    if (open_connection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &db) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    std::unique_ptr<RecordConnection> created(
        new RecordConnection(db, path, field_count, Trust::own));
    const QByteArray schema =
        "PRAGMA application_id = " + QByteArray::number(record_application_id) +
        "; PRAGMA user_version = " + QByteArray::number(field_count) + "; " +
        create_table_sql(field_count);
    // The key must be set before the schema, which is the first content written to the new file.
    // On a failure the unique_ptr closes the connection.
    if (!apply_cipher_settings(db, password) || !created->exec("PRAGMA journal_mode = DELETE") ||
        !created->exec(schema.constData())) {
        return nullptr;
    }
    return created;
}

// Passes a result through as success or failure while noting it. last_failure_ is not reset by a
// success, so it is meaningful only right after a call that failed; broken_ is set here and not
// cleared.
bool RecordConnection::ok(int result, int expected) {
    if (is_fatal(result)) broken_ = true;
    if (result != expected) last_failure_ = result;
    return result == expected;
}

// Only a busy database becomes in_use, which the caller may try again. Everything else, such as
// the SQLITE_NOTADB that a wrong password causes, counts as not_record_file.
OpenError RecordConnection::read_failure() const {
    return (last_failure_ & 0xff) == SQLITE_BUSY ? OpenError::in_use : OpenError::not_record_file;
}

bool RecordConnection::exec(const char* sql) {
    return ok(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr));
}

// A statement that exists already is kept without looking at sql, so one slot must be used for one
// statement text only.
bool RecordConnection::prepare(sqlite3_stmt*& statement, const QByteArray& sql) {
    if (statement) return true;
    return ok(sqlite3_prepare_v2(db_, sql.constData(), -1, &statement, nullptr));
}

// Succeeds only when the query gives exactly one row: the second step has to report SQLITE_DONE.
// value may be filled even when the result is false, so callers test the result first.
bool RecordConnection::single_value(const QByteArray& sql, QString& value) {
    value.clear();
    sqlite3_stmt* statement = nullptr;
    bool found = false;
    int result = sqlite3_prepare_v2(db_, sql.constData(), -1, &statement, nullptr);
    if (result == SQLITE_OK && (result = sqlite3_step(statement)) == SQLITE_ROW) {
        value = column_text(statement, 0);
        found = sqlite3_step(statement) == SQLITE_DONE;
    }
    // Noted without breaking the connection: a check fails on a file that is not a record file.
    if (result != SQLITE_ROW) last_failure_ = result;
    sqlite3_finalize(statement);
    return found;
}

// schema goes into the SQL as text because a schema name cannot be bound; the callers pass the
// literals main and attached.
OpenError RecordConnection::check_layout(const QByteArray& schema, int field_count) {
    QString value;
    if (!single_value("PRAGMA " + schema + ".application_id", value) ||
        value.toInt() != record_application_id) {
        return OpenError::not_record_file;
    }
    // Exactly one object: the records table, as this program creates it. No view, trigger,
    // index or other table can run or hide anything.
    QString objects;
    if (!single_value("SELECT group_concat(type || ' ' || name || ' ' || ifnull(sql, ''), '|') "
                      "FROM " +
                          schema + ".sqlite_master",
                      objects)) {
        return OpenError::not_record_file;
    }
    QString version;
    if (!single_value("PRAGMA " + schema + ".user_version", version)) {
        return OpenError::not_record_file;
    }
    const int stored_count = version.toInt();
    // The expected text is built from the count the file itself states, so a sound file with
    // another number of fields is told apart from a foreign one: with 5 stored and 6 asked for,
    // the texts agree and the result is wrong_layout. A second object would add a '|' and its own
    // text, and the comparison fails.
    const QString expected =
        QStringLiteral("table records ") + QString::fromLatin1(create_table_sql(stored_count));
    if (stored_count < 1 || objects != expected) return OpenError::not_record_file;
    return stored_count == field_count ? OpenError::none : OpenError::wrong_layout;
}

OpenError RecordConnection::check(Trust trust, bool with_records) {
    // The first read of the database checks the key: a wrong password, a plain SQLite file and
    // any other content all fail here.
    QString value;
    if (!single_value("SELECT count(*) FROM sqlite_master", value)) return read_failure();
    if (trust == Trust::untrusted &&
        (!single_value("PRAGMA quick_check", value) || value != QLatin1String("ok"))) {
        return OpenError::not_record_file;
    }
    if (const OpenError error = check_layout("main", field_count_); error != OpenError::none) {
        return error;
    }

    // Decrypting a page costs far more than reading it: keep the pages of a statistics pass or
    // a search over a large summary file in memory once read. A file from outside is read in a
    // pass or two (an import, an archive compared with): the default cache does, and an archive
    // of a large summary is not held a second time beside it.
    if (trust == Trust::own) exec("PRAGMA cache_size = -65536");
    if (trust == Trust::untrusted) {
        exec("PRAGMA query_only = ON");
    } else if (!exec("PRAGMA journal_mode = DELETE") || !exec("PRAGMA synchronous = EXTRA")) {
        return OpenError::unreadable;
    }
    if (!with_records) return OpenError::none;
    data_version_ = data_version();
    if (!load_rowids()) return read_failure();
    go_to_record(1);
    return broken_ ? OpenError::not_record_file : OpenError::none;
}

// Positions are counted, not derived from rowids, which may have gaps: with rowids 1, 2 and 5,
// record 3 is rowid 5. The ascending order is what the binary searches in catch_up and find_first
// depend on. The block is dropped because its positions belong to the old list.
bool RecordConnection::load_rowids() {
    rowids_.clear();
    block_.clear();
    sqlite3_stmt* statement = nullptr;
    if (!ok(sqlite3_prepare_v2(db_, "SELECT rowid FROM records ORDER BY rowid", -1, &statement,
                               nullptr))) {
        return false;
    }
    int result;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        rowids_.push_back(sqlite3_column_int64(statement, 0));
    }
    sqlite3_finalize(statement);
    return ok(result, SQLITE_DONE);
}

// Gives -1 on failure. SQLite changes this number when another connection commits, but not for
// this connection's own writes, so the writing methods must update the cached copies themselves.
sqlite3_int64 RecordConnection::data_version() {
    sqlite3_int64 version = -1;
    sqlite3_stmt* statement = nullptr;
    if (ok(sqlite3_prepare_v2(db_, "PRAGMA data_version", -1, &statement, nullptr)) &&
        ok(sqlite3_step(statement), SQLITE_ROW)) {
        version = sqlite3_column_int64(statement, 0);
    }
    sqlite3_finalize(statement);
    return version;
}

bool RecordConnection::catch_up() {
    const sqlite3_int64 version = data_version();
    if (version < 0) return false;
    if (version == data_version_) return true;
    const sqlite3_int64 current_rowid = current_ > 0 ? rowids_[current_ - 1] : 0;
    // Marked stale until the records are counted again, so that a failed count is retried.
    data_version_ = -1;
    if (!load_rowids()) return false;
    data_version_ = version;
    const auto at = std::lower_bound(rowids_.begin(), rowids_.end(), current_rowid);
    // The current record was removed, or there was none. That is no failure: the connection is up
    // to date, just without a current record.
    if (current_rowid == 0 || at == rowids_.end() || *at != current_rowid) {
        current_ = 0;
        fields_.clear();
        return true;
    }
    return go_to_record(static_cast<int>(at - rowids_.begin()) + 1);
}

// An empty table is no error: go_to_record(1) fails there, but record_count() is 0 and the result
// is none.
OpenError RecordConnection::go_to_first_record() {
    if (!catch_up()) return read_failure();
    if (!go_to_record(1) && record_count() > 0) return read_failure();
    return OpenError::none;
}

// first is a position and must lie between 1 and record_count(), as it indexes rowids_ unchecked.
// Starting at a rowid lets SQLite seek straight to the row, where an OFFSET would step over all
// rows before it.
bool RecordConnection::read_rows(int first, int limit,
                                 const std::function<void(QStringList&&)>& take) {
    // The statement text is built only for the first read.
    if (!select_records_) {
        QByteArray sql = "SELECT ";
        for (int n = 1; n <= field_count_; ++n) {
            sql += (n > 1 ? ", " : "") + field_name(n).toLatin1();
        }
        if (!prepare(select_records_,
                     sql + " FROM records WHERE rowid >= ?1 ORDER BY rowid LIMIT ?2")) {
            return false;
        }
    }
    StatementUse use(select_records_);
    sqlite3_bind_int64(select_records_, 1, rowids_[first - 1]);
    sqlite3_bind_int(select_records_, 2, limit);
    int result;
    while ((result = sqlite3_step(select_records_)) == SQLITE_ROW) {
        QStringList row;
        row.reserve(field_count_);
        for (int column = 0; column < field_count_; ++column) {
            row.append(column_text(select_records_, column));
        }
        take(std::move(row));
    }
    return ok(result, SQLITE_DONE);
}

// block_[0] is record block_first_, and a block_first_ of 0 means no block. With block_first_ at
// 101 and current_ at 120, the offset is 19 and the record comes from memory if the block holds at
// least 20 rows.
bool RecordConnection::load_current() {
    const int offset = current_ - block_first_;
    if (block_first_ > 0 && offset >= 0 && offset < static_cast<int>(block_.size())) {
        fields_ = block_[offset];
        return true;
    }
    // Records are read ahead a block at a time: a pass over all records then costs one B-tree
    // walk per block instead of one search per record.
    block_.clear();
    block_first_ = 0;
    if (!read_rows(current_, read_ahead,
                   [&](QStringList&& row) { block_.push_back(std::move(row)); }) ||
        block_.empty()) {
        block_.clear();
        return false;
    }
    block_first_ = current_;
    fields_ = block_.front();
    return true;
}

// visit must not start another pass of this kind or move to a record outside the block: both would
// reset the very statement this pass is stepping.
bool RecordConnection::for_each_record(const std::function<void(const QStringList&)>& visit) {
    if (record_count() == 0) return true;
    // One walk over the table, one record at a time; the current record and its block stay as
    // they are. Fewer rows than counted means another connection removed records since this one
    // counted them.
    int rows = 0;
    return read_rows(1, record_count(),
                     [&](QStringList&& row) {
                         ++rows;
                         visit(row);
                     }) &&
           rows == record_count();
}

// The views point into SQLite's own buffers and hold only until visit returns, because the next
// step reuses them; visit has to copy what it wants to keep. They come in the order of fields.
bool RecordConnection::for_each_record_fields(std::span<const int> fields,
                                              const std::function<void(FieldViews)>& visit) {
    // Checked before the SQL is built, because the numbers become column names in it.
    if (std::any_of(fields.begin(), fields.end(),
                    [this](int n) { return n < 1 || n > field_count_; })) {
        return false;
    }
    if (record_count() == 0) return true;
    // A statement of its own for each pass: the fields chosen differ from pass to pass, and
    // preparing it costs nothing beside the pass.
    QByteArray sql = "SELECT rowid";
    for (const int n : fields) sql += ", " + field_name(n).toLatin1();
    sql += " FROM records WHERE rowid >= ?1 ORDER BY rowid LIMIT ?2";
    sqlite3_stmt* statement = nullptr;
    if (!ok(sqlite3_prepare_v2(db_, sql.constData(), -1, &statement, nullptr))) {
        sqlite3_finalize(statement);
        return false;
    }
    sqlite3_bind_int64(statement, 1, rowids_.front());
    sqlite3_bind_int(statement, 2, record_count());
    std::vector<QUtf8StringView> views(fields.size());
    int rows = 0;
    int result;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        for (std::size_t n = 0; n < views.size(); ++n) {
            // Column 0 is the rowid, which also keeps the SELECT valid when no fields are asked
            // for.
            const int column = static_cast<int>(n) + 1;
            const auto* text = sqlite3_column_text(statement, column);
            views[n] = text ? QUtf8StringView(text, sqlite3_column_bytes(statement, column))
                            : QUtf8StringView("");
        }
        ++rows;
        visit(views);
    }
    sqlite3_finalize(statement);
    // Fewer rows than counted means another connection removed records since they were counted.
    return ok(result, SQLITE_DONE) && rows == record_count();
}

// Records are numbered from 1, and current_ is 0 when there is none. A number out of range or a
// failed read therefore leaves no current record, rather than the previous one.
bool RecordConnection::go_to_record(int n) {
    fields_.clear();
    if (n < 1 || n > record_count()) {
        current_ = 0;
        return false;
    }
    current_ = n;
    if (load_current()) return true;
    current_ = 0;
    fields_.clear();
    return false;
}

bool RecordConnection::append_record(const QStringList& fields) {
    if (fields.size() > field_count_) return false;
    if (!insert_record_) {
        QByteArray sql = "INSERT INTO records VALUES (";
        for (int n = 1; n <= field_count_; ++n)
            sql += (n > 1 ? ", ?" : "?") + QByteArray::number(n);
        if (!prepare(insert_record_, sql + ")")) return false;
    }
    StatementUse use(insert_record_);
    std::vector<QByteArray> texts;
    texts.reserve(static_cast<size_t>(field_count_));
    for (int n = 1; n <= field_count_; ++n) {
        texts.push_back(n <= fields.size() ? fields[n - 1].toUtf8() : QByteArray(""));
        sqlite3_bind_text(insert_record_, n, texts.back().constData(),
                          static_cast<int>(texts.back().size()), SQLITE_STATIC);
    }
    if (!ok(sqlite3_step(insert_record_), SQLITE_DONE)) return false;
    rowids_.push_back(sqlite3_last_insert_rowid(db_));
    block_.clear();
    current_ = record_count();
    if (field_index_) {
        const QByteArray& text = texts[static_cast<size_t>(field_index_->field - 1)];
        if (!field_index_->first_rowids.contains(text)) {
            field_index_->first_rowids.insert(text, rowids_.back());
        }
    }
    return load_current();
}

bool RecordConnection::clear_records() {
    if (!exec("DELETE FROM records")) return false;
    field_index_.reset();
    rowids_.clear();
    block_.clear();
    current_ = 0;
    fields_.clear();
    return true;
}

QString RecordConnection::read_field(int number) const {
    if (current_ == 0 || number < 1 || number > fields_.size()) return {};
    return fields_[number - 1];
}

bool RecordConnection::write_field(int number, const QString& text) {
    if (current_ == 0 || number < 1 || number > field_count_) return false;
    sqlite3_stmt*& update = updates_[number];
    if (!prepare(update, "UPDATE records SET " + field_name(number).toLatin1() +
                             " = ?1 WHERE rowid = ?2")) {
        return false;
    }
    StatementUse use(update);
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(update, 1, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_STATIC);
    sqlite3_bind_int64(update, 2, rowids_[current_ - 1]);
    if (!ok(sqlite3_step(update), SQLITE_DONE)) return false;
    // The record may have been the first to hold the text it replaces.
    if (field_index_ && field_index_->field == number) field_index_.reset();
    fields_[number - 1] = text;
    block_[current_ - block_first_][number - 1] = text;
    return true;
}

bool RecordConnection::find_record(int number, const QString& text) {
    if (number < 1 || number > field_count_) return false;
    const QByteArray utf8 = text.toUtf8();
    if (const std::optional<sqlite3_int64> rowid = first_holding(number, utf8)) {
        return *rowid != 0 && go_to_rowid(*rowid);
    }
    return find_first(finds_[number], number, "%1 = ?1", text);
}

std::optional<sqlite3_int64> RecordConnection::first_holding(int number, const QByteArray& text) {
    const sqlite3_int64 version = data_version();
    if (version < 0) return std::nullopt;  // the search meets and reports the failure
    if (!field_index_ || field_index_->field != number || field_index_->version != version) {
        field_index_.reset();
        if (!build_field_index(number, version)) return std::nullopt;
    }
    return field_index_->first_rowids.value(text, 0);
}

bool RecordConnection::build_field_index(int number, sqlite3_int64 version) {
    sqlite3_stmt* statement = nullptr;
    // A table scan goes in rowid order: the first rowid met for a text is its first record's.
    const QByteArray sql =
        "SELECT rowid, ifnull(" + field_name(number).toLatin1() + ", '') FROM records";
    if (!ok(sqlite3_prepare_v2(db_, sql.constData(), -1, &statement, nullptr))) return false;
    FieldIndex built{.field = number, .version = version, .first_rowids = {}};
    built.first_rowids.reserve(static_cast<qsizetype>(rowids_.size()));
    int result;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        const QByteArray text(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)),
                              sqlite3_column_bytes(statement, 1));
        if (!built.first_rowids.contains(text)) {
            built.first_rowids.insert(text, sqlite3_column_int64(statement, 0));
        }
    }
    sqlite3_finalize(statement);
    if (!ok(result, SQLITE_DONE)) return false;
    field_index_ = std::move(built);
    return true;
}

bool RecordConnection::find_record_containing(int number, const QString& text) {
    if (number < 1 || number > field_count_) return false;
    // instr compares UTF-8 text character by character: a match is a substring exactly as
    // QString::contains finds it, and an empty text is found in every field.
    return find_first(contains_[number], number, "instr(%1, ?1) > 0", text);
}

bool RecordConnection::find_first(sqlite3_stmt*& statement, int number, const char* condition,
                                  const QString& text) {
    if (!statement) {
        const QString field = QStringLiteral("ifnull(%1, '')").arg(field_name(number));
        const QString where = QString::fromLatin1(condition).arg(field);
        if (!prepare(statement, "SELECT rowid FROM records WHERE " + where.toLatin1() +
                                    " ORDER BY rowid LIMIT 1")) {
            return false;
        }
    }
    sqlite3_int64 rowid = 0;
    {
        StatementUse use(statement);
        const QByteArray utf8 = text.toUtf8();
        sqlite3_bind_text(statement, 1, utf8.constData(), static_cast<int>(utf8.size()),
                          SQLITE_STATIC);
        const int result = sqlite3_step(statement);
        if (result != SQLITE_ROW) {
            ok(result, SQLITE_DONE);
            return false;
        }
        rowid = sqlite3_column_int64(statement, 0);
    }
    return go_to_rowid(rowid);
}

bool RecordConnection::go_to_rowid(sqlite3_int64 rowid) {
    const auto at = std::lower_bound(rowids_.begin(), rowids_.end(), rowid);
    if (at == rowids_.end() || *at != rowid) return false;
    return go_to_record(static_cast<int>(at - rowids_.begin()) + 1);
}

// IMMEDIATE takes the write lock at once, so what catch_up reads afterwards cannot be changed by
// another connection before the commit.
bool RecordConnection::begin() {
    if (!exec("BEGIN IMMEDIATE")) return false;
    if (catch_up()) return true;
    // The ROLLBACK could note a failure of its own, while the caller needs the reason why catch_up
    // failed.
    const int failure = last_failure_;
    exec("ROLLBACK");
    last_failure_ = failure;
    return false;
}

// A failed COMMIT can leave the transaction open, for instance when the database is busy; rollback
// then ends it and reloads the copies.
bool RecordConnection::commit() {
    if (exec("COMMIT")) return true;
    rollback();
    return false;
}

void RecordConnection::rollback() {
    if (in_transaction()) exec("ROLLBACK");
    // The cached rowids, fields and index may hold writes that were just undone.
    field_index_.reset();
    const int current = current_;
    if (load_rowids()) go_to_record(std::min(current, record_count()));
}

OpenError RecordConnection::attach(const QString& path, const QByteArray& password,
                                   int field_count) {
    if (in_transaction() || has_attached()) return OpenError::unreadable;
    const QFileInfo info(path);
    if (!info.exists()) return OpenError::missing;
    if (!info.isFile() || !info.isReadable()) return OpenError::unreadable;
    const QByteArray file = sqlite_file_name(info.absoluteFilePath());
    // ATTACH reads the file's schema at once, so the key must be right from the start: the key
    // that the file's salt derives, the salt read by a connection of its own (SQLite keeps the
    // locks of its connections to one file apart, a plain file handle would drop them).
    QByteArray salt;
    {
        sqlite3* reader = nullptr;
        if (open_connection(info.absoluteFilePath(), SQLITE_OPEN_READONLY, &reader) == SQLITE_OK) {
            salt = file_salt(reader);
        }
        sqlite3_close(reader);
    }
    if (salt.isEmpty()) return OpenError::not_record_file;
    QByteArray key = derived_key_text(password, salt);
    sqlite3_stmt* statement = nullptr;
    int result =
        sqlite3_prepare_v2(db_, "ATTACH DATABASE ?1 AS attached KEY ?2", -1, &statement, nullptr);
    if (result == SQLITE_OK && pin_attach_cipher_settings(db_)) {
        sqlite3_bind_text(statement, 1, file.constData(), static_cast<int>(file.size()),
                          SQLITE_STATIC);
        sqlite3_bind_text(statement, 2, key.constData(), static_cast<int>(key.size()),
                          SQLITE_STATIC);
        result = sqlite3_step(statement);
    }
    sqlite3_finalize(statement);
    OPENSSL_cleanse(key.data(), key.size());
    if (result != SQLITE_DONE) {
        last_failure_ = result;
        return read_failure();
    }
    OpenError error = check_layout("attached", field_count);
    if (error == OpenError::none && (!exec("PRAGMA attached.journal_mode = DELETE") ||
                                     !exec("PRAGMA attached.synchronous = EXTRA"))) {
        error = OpenError::unreadable;
    }
    if (error != OpenError::none) {
        exec("DETACH DATABASE attached");
        return error;
    }
    attached_field_count_ = field_count;
    return OpenError::none;
}

// Writes to the attached file only: rowids_, the block and the current record describe the main
// file and stay as they are.
bool RecordConnection::append_attached_record(const QStringList& fields) {
    if (!has_attached() || fields.size() > attached_field_count_) return false;
    QByteArray sql = "INSERT INTO attached.records VALUES (";
    for (int n = 1; n <= attached_field_count_; ++n)
        sql += (n > 1 ? ", ?" : "?") + QByteArray::number(n);
    sqlite3_stmt* statement = nullptr;
    if (!ok(sqlite3_prepare_v2(db_, (sql + ")").constData(), -1, &statement, nullptr))) {
        return false;
    }
    for (int n = 1; n <= attached_field_count_; ++n) {
        // text ends with each turn of the loop, before the step, so SQLite has to take its own
        // copy.
        const QByteArray text = n <= fields.size() ? fields[n - 1].toUtf8() : QByteArray("");
        sqlite3_bind_text(statement, n, text.constData(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
    }
    const bool appended = ok(sqlite3_step(statement), SQLITE_DONE);
    sqlite3_finalize(statement);
    return appended;
}

// Does nothing while a transaction is open; attached_field_count_ then stays set, and a later call
// can still detach.
void RecordConnection::detach() {
    if (!has_attached() || in_transaction()) return;
    exec("DETACH DATABASE attached");
    attached_field_count_ = 0;
}

// Gives the file's bytes as they are stored, still encrypted. On failure bytes may already be
// resized and partly filled.
bool RecordConnection::read_file_bytes(QByteArray& bytes) {
    // SQLite does not nest transactions, so the BEGIN below would fail. That BEGIN takes no lock
    // by itself; the SELECT after it does.
    if (in_transaction()) return false;
    // A read transaction holds SQLite's shared lock while the bytes are read, and the bytes are
    // read through SQLite's own file handle: opening and closing another handle on the file
    // would drop the process's POSIX locks on it.
    if (!exec("BEGIN") || !exec("SELECT count(*) FROM sqlite_master")) {
        // If the BEGIN succeeded and only the SELECT failed, the transaction is still open.
        if (in_transaction()) exec("ROLLBACK");
        return false;
    }
    sqlite3_file* file = nullptr;
    sqlite3_int64 size = 0;
    bool read = sqlite3_file_control(db_, "main", SQLITE_FCNTL_FILE_POINTER, &file) == SQLITE_OK &&
                file && file->pMethods && file->pMethods->xFileSize(file, &size) == SQLITE_OK;
    if (read) {
        bytes.resize(static_cast<qsizetype>(size));
        constexpr sqlite3_int64 chunk = 1 << 20;
        // Reads in pieces of 1 MiB: a file of 2.5 MiB takes two full pieces and one of half a MiB.
        // A piece that comes back short is an error in SQLite's terms and ends the loop.
        for (sqlite3_int64 offset = 0; read && offset < size; offset += chunk) {
            const int amount = static_cast<int>(std::min(chunk, size - offset));
            read = ok(file->pMethods->xRead(file, bytes.data() + offset, amount, offset));
        }
    }
    // Nothing was written, so this only ends the read and releases the shared lock.
    exec("COMMIT");
    return read;
}

}  // namespace inspection
