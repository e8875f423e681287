/*
 * Opens encrypted record files that were damaged, altered, keyed wrongly or made by the sqlcipher
 * shell, and checks what RecordEngine answers and whether the bytes on disk stay as they were. A
 * file is built with with_record or RecordFileDir, changed through raw bytes or SQL, then read
 * through an engine and compared with a snapshot from file_bytes. The key tests read
 * derived_key_count, a running count, so they compare it with a value taken just before the opens
 * they measure. Tests that need the shell skip themselves where it is not installed.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <functional>

#include "common/recordfile/cipher_settings.h"
#include "common/recordfile/derived_keys.h"
#include "common/recordfile/record_connection.h"
#include "common/recordfile/record_engine.h"
#include "common/settings/record_password.h"
#include "support/record_files.h"

namespace inspection {
namespace {

using test_support::append_record;
using test_support::file_bytes;
using test_support::RecordFileDir;
using test_support::write_bytes;

// RecordFileDir::create is called here without a key and falls back on its own default, so that
// default has to equal this password or the opens below fail.
const QString password = default_record_password();

// Runs SQL on a record file through a keyed connection, as a tampering tool would.
void tamper(const QString& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    // The key has to be applied before the first statement, since SQLCipher needs it to read the
    // first page.
    ASSERT_TRUE(apply_cipher_settings(db, password.toUtf8()));
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << error;
    // SQLite allocates the error text, so it goes back through sqlite3_free, which accepts the
    // null left by a successful call.
    sqlite3_free(error);
    sqlite3_close(db);
}

// Returns a closed file with one record whose field n holds "x" + n, so m1 is "x1" and m50 is
// "x50". The file is created with the default field count but opened with 50, so the two must
// agree. Results are not checked here; a failed setup shows up in the caller's expectations.
QString with_record(RecordFileDir& dir, const QString& name) {
    const QString path = dir.create(name);
    RecordEngine engine;
    engine.open_record_file(path, {}, password, 50);
    append_record(engine, "x", 50);
    return path;
}

// One way to spoil a good file: damage gets the path of a closed file from with_record and changes
// or replaces it in place.
struct DamageCase {
    const char* name;
    std::function<void(const QString& path)> damage;
};

TEST(UntrustedFiles, AnyDamageOrForeignContentIsNotARecordFile) {
    const DamageCase cases[] = {
        {"empty", [](const QString& p) { write_bytes(p, {}); }},
        {"garbage", [](const QString& p) { write_bytes(p, QByteArray(5000, '\x5a')); }},
        {"truncated", [](const QString& p) { write_bytes(p, file_bytes(p).left(1500)); }},
        {"zeroed second page",
         [](const QString& p) {
             // With 1024-byte pages, offset 1024 and length 1024 cover exactly page two. The file
             // keeps its size, so its length gives nothing away.
             QByteArray bytes = file_bytes(p);
             bytes.replace(1024, 1024, QByteArray(1024, '\0'));
             write_bytes(p, bytes);
         }},
        {"flipped byte",
         [](const QString& p) {
             // Flips the lowest bit of one byte, 100 from the end and so inside the last 1024-byte
             // page. One bit far from the header must be enough for a refusal.
             QByteArray bytes = file_bytes(p);
             bytes[bytes.size() - 100] = static_cast<char>(bytes[bytes.size() - 100] ^ 1);
             write_bytes(p, bytes);
         }},
        {"plain sqlite",
         [](const QString& p) {
             // The new file is never keyed, so it is ordinary SQLite. It has a table named
             // records, yet that name must not be enough.
             QFile::remove(p);
             sqlite3* db = nullptr;
             sqlite3_open(p.toUtf8().constData(), &db);
             sqlite3_exec(db, "CREATE TABLE records (m1 TEXT)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
        {"trigger",
         [](const QString& p) {
             // From here on the SQL runs with the right key, so the file still decrypts and the
             // refusal has to come from what the database contains.
             tamper(p, "CREATE TRIGGER t AFTER UPDATE ON records BEGIN DELETE FROM records; END");
         }},
        {"view", [](const QString& p) { tamper(p, "CREATE VIEW v AS SELECT m1 FROM records"); }},
        {"other table", [](const QString& p) { tamper(p, "CREATE TABLE other (a)"); }},
        {"index", [](const QString& p) { tamper(p, "CREATE INDEX i ON records (m3)"); }},
        {"application id", [](const QString& p) { tamper(p, "PRAGMA application_id = 7"); }},
        {"user version", [](const QString& p) { tamper(p, "PRAGMA user_version = 49"); }},
        {"column type",
         [](const QString& p) {
             // Edits only the stored table definition. If the definition did not contain exactly
             // "m2 TEXT", replace would change nothing, the SQL would still succeed and the file
             // would open as a good one, failing the test.
             tamper(p,
                    "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = "
                    "replace(sql, 'm2 TEXT', 'm2 INTEGER') WHERE name = 'records'");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordFileDir dir;
        const QString path = with_record(dir, "in.edb");
        c.damage(path);
        // Taken after the damage, so the comparison at the end covers only what opening and
        // reading did.
        const QByteArray before = file_bytes(path);
        RecordEngine engine;
        EXPECT_EQ(engine.open_record_file(path, "上报库", password, 50, Trust::untrusted),
                  OpenError::not_record_file);
        EXPECT_FALSE(engine.has_current_file());
        // With no current file a read yields an empty string; Qt compares null and empty strings
        // as equal, so either passes.
        EXPECT_EQ(engine.read_field("m1"), QString());
        EXPECT_EQ(file_bytes(path), before) << "an untrusted file is never written";
    }
}

TEST(UntrustedFiles, ASoundFileOpensReadOnly) {
    RecordFileDir dir;
    const QString path = with_record(dir, "in.edb");
    const QByteArray before = file_bytes(path);
    RecordEngine engine;
    ASSERT_EQ(engine.open_record_file(path, {}, password, 50, Trust::untrusted), OpenError::none);
    EXPECT_EQ(engine.read_field("m50"), "x50");
    // Both kinds of write must report failure, and the read of m1 after them shows that the stored
    // value did not move.
    EXPECT_FALSE(engine.write_field(1, "changed"));
    EXPECT_FALSE(engine.append_blank_record());
    EXPECT_EQ(engine.read_field("m1"), "x1");
    // Needed as the program's own file, it is opened again for writing.
    ASSERT_EQ(engine.open_record_file(path, {}, password, 50), OpenError::none);
    EXPECT_TRUE(engine.write_field(1, "changed"));
    // The engine is still open here, so the committed write must already be in the file itself.
    EXPECT_NE(file_bytes(path), before);
}

// A file of 20 fields that agrees with itself is told apart from a foreign one: it gives
// wrong_layout with either trust, whereas the 50-field file above whose user_version was set to 49
// gives not_record_file.
TEST(UntrustedFiles, OwnFileOfAnotherLayoutIsWrongLayout) {
    RecordFileDir dir;
    const QString path = dir.create("p.edb", 20);
    RecordEngine engine;
    EXPECT_EQ(engine.open_record_file(path, {}, password, 50, Trust::untrusted),
              OpenError::wrong_layout);
    EXPECT_EQ(engine.open_record_file(path, {}, password, 50), OpenError::wrong_layout);
}

TEST(BrokenConnection, CorruptionMetWhileOpenClosesTheFile) {
    // A way of reading; fails returns true when the engine reported an error during it.
    struct Read {
        const char* name;
        std::function<bool(RecordEngine&)> fails;
    };
    const Read reads[] = {
        {"stepping back through the records",
         [](RecordEngine& engine) {
             // Walks from record 40 down to 1 and stops at the first failure, so one unreadable
             // record is enough.
             bool failed = false;
             for (int r = 40; r >= 1 && !failed; --r) failed = !engine.go_to_record(r);
             return failed;
         }},
        {"reading every record",
         [](RecordEngine& engine) { return !engine.read_all_records().has_value(); }},
        {"visiting every record",
         [](RecordEngine& engine) { return !engine.for_each_record([](const QStringList&) {}); }},
        {"visiting chosen fields of every record",
         [](RecordEngine& engine) {
             const int fields[] = {1, 50};
             return !engine.for_each_record_fields(fields, [](FieldViews) {});
         }},
    };
    // Each read gets its own file and engine, because the damage spoils the one and makes the
    // other drop its connection.
    for (const Read& read : reads) {
        SCOPED_TRACE(read.name);
        RecordFileDir dir;
        const QString path = dir.create("a.edb");
        RecordEngine engine;
        ASSERT_EQ(engine.open_record_file(path, {}, password, 50), OpenError::none);
        // Each record holds 141 bytes of text, "r1" to "r50", plus a type byte per field, so 40
        // records take over 7.6 KB and spread over more than seven 1024-byte pages.
        for (int r = 0; r < 40; ++r) ASSERT_TRUE(append_record(engine, "r", 50));
        // Damage every page past the salt while the file is open; the next access rereads them.
        QByteArray bytes = file_bytes(path);
        // Inverting a byte always changes it, and a step of 7 hits about 146 bytes in each
        // 1024-byte page. The file size stays the same.
        for (qsizetype i = 16; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(~bytes[i]);
        QFile file(path);
        // ReadWrite does not truncate, so the bytes are overwritten in place and the engine's open
        // file never shrinks to nothing.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.write(bytes);
        file.close();
        // The reads that meet the damage fail, the connection is dropped and never written.
        EXPECT_TRUE(read.fails(engine));
        EXPECT_FALSE(engine.has_current_file());
        EXPECT_FALSE(engine.write_field(1, "x"));
        // Equal to the damaged bytes, so neither the failed read nor the refused write touched the
        // file.
        EXPECT_EQ(file_bytes(path), bytes);
    }
}

TEST(CipherSettings, FilesOpenWithTheDocumentedParametersOnly) {
    RecordFileDir dir;
    const QString path = with_record(dir, "a.edb");
    auto reads_with = [&](const char* settings) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        const QByteArray key = password.toUtf8();
        // sqlite3_key does not test the key. SQLCipher derives it at the first page access, so the
        // settings must come after this call and before the SELECT, whose result is the real
        // answer.
        sqlite3_key(db, key.constData(), static_cast<int>(key.size()));
        sqlite3_exec(db, settings, nullptr, nullptr, nullptr);
        const bool read = sqlite3_exec(db, "SELECT count(*) FROM records", nullptr, nullptr,
                                       nullptr) == SQLITE_OK;
        sqlite3_close(db);
        return read;
    };
    EXPECT_TRUE(reads_with("PRAGMA cipher_page_size = 1024; PRAGMA kdf_iter = 64000;"));
    // This line and the next each change one setting from the working pair, so each setting is
    // shown to matter by itself.
    EXPECT_FALSE(reads_with("PRAGMA cipher_page_size = 1024; PRAGMA kdf_iter = 4000;"));
    EXPECT_FALSE(reads_with("PRAGMA cipher_page_size = 4096; PRAGMA kdf_iter = 64000;"));
}

// What the sqlcipher shell prints for sql on the file, keyed as documented: its lines.
QStringList shell_output(const QString& path, const QByteArray& sql) {
    // Failures to run come back as a one-line list, so the caller's comparison fails and prints
    // the reason. The password goes between single quotes as it is and so must not contain one.
    QProcess shell;
    shell.start("sqlcipher", {path});
    if (!shell.waitForStarted()) return {"no shell"};
    shell.write("PRAGMA key = '" + password.toUtf8() +
                "';\nPRAGMA cipher_page_size = 1024;\nPRAGMA kdf_iter = 64000;\n" + sql);
    // End of input is what makes the shell exit; without it waitForFinished would run into its
    // timeout.
    shell.closeWriteChannel();
    if (!shell.waitForFinished()) return {"shell did not finish"};
    // A shell built for Windows ends its lines with CR LF.
    return QString::fromUtf8(shell.readAllStandardOutput())
        .remove(QLatin1Char('\r'))
        .split('\n', Qt::SkipEmptyParts);
}

TEST(CipherSettings, TheSqlcipherShellOpensAFileAsDocumented) {
    if (QStandardPaths::findExecutable("sqlcipher").isEmpty()) GTEST_SKIP() << "no sqlcipher";
    RecordFileDir dir;
    const QString path = with_record(dir, "a.edb");
    // The shell separates columns with a bar: one record and its m50 give "1|x50", and the next
    // line is the user_version, which holds the field count.
    EXPECT_EQ(shell_output(path, "SELECT count(*), m50 FROM records;\nPRAGMA user_version;\n"),
              QStringList({"1|x50", "50"}));
}

TEST(CipherSettings, TheShellAndTheProgramsReadWhatTheOtherWrote) {
    if (QStandardPaths::findExecutable("sqlcipher").isEmpty()) GTEST_SKIP() << "no sqlcipher";
    RecordFileDir dir;
    // Made by the shell with the passphrase, as an administrator may.
    const QString path = dir.path("shell.edb");
    // The shell sets by hand the two marks that the engine checks, application_id and
    // user_version, along with the 50-field table.
    const QByteArray make = "PRAGMA application_id = " + QByteArray::number(record_application_id) +
                            ";\nPRAGMA user_version = 50;\n" + create_table_sql(50) +
                            ";\nINSERT INTO records (m1) VALUES ('shell');\n";
    // None of these statements returns a row, so the expected output is an empty list.
    ASSERT_EQ(shell_output(path, make), QStringList());
    // Opened by the programs with the key derived from the file's salt, and written.
    const int derived = derived_key_count();
    RecordEngine engine;
    ASSERT_EQ(engine.open_record_file(path, {}, password, 50), OpenError::none);
    EXPECT_EQ(derived_key_count(), derived + 1) << "keyed by the derived key";
    EXPECT_EQ(engine.read_field(1), "shell");
    ASSERT_TRUE(append_record(engine, "程序", 50));
    // Releases the file before another process opens it.
    engine.close_all_record_files();
    // Rowid order puts the shell's record first, then the appended one, whose m1 is the prefix
    // plus 1. quick_check prints ok for a sound database.
    EXPECT_EQ(shell_output(path, "SELECT m1 FROM records ORDER BY rowid;\nPRAGMA quick_check;\n"),
              QStringList({"shell", "程序1", "ok"}));
}

TEST(DerivedKeys, AFileReopenedWithItsPasswordIsNotDerivedAgain) {
    RecordFileDir dir;
    const QString paths[] = {dir.create("a.edb"), dir.create("b.edb")};
    // Read after both files are made, so only the opens in the loop count: round 1 adds two,
    // rounds 2 and 3 add none, and the total stays at derived + 2.
    const int derived = derived_key_count();
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        // A new engine each time, as each command of the programs closes every file.
        for (const QString& path : paths) {
            RecordEngine engine;
            ASSERT_EQ(engine.open_record_file(path, {}, password, 50), OpenError::none);
            // Each earlier round left one record, so the rounds find 0, 1 and 2, which shows that
            // a cached key also reads what was written before.
            EXPECT_EQ(engine.record_count(), round - 1);
            ASSERT_TRUE(append_record(engine, QString::number(round), 50));
        }
        EXPECT_EQ(derived_key_count(), derived + 2) << "one key per file salt";
    }
    for (const QString& path : paths) {
        const auto records = test_support::read_records(path, password);
        ASSERT_TRUE(records.has_value());
        EXPECT_EQ(records->size(), 3u);
    }
}

TEST(DerivedKeys, AWrongPasswordIsRefusedBeforeAndAfterItsKeyIsCached) {
    RecordFileDir dir;
    const QString path = with_record(dir, "a.edb");
    // The entries must differ from the password and from each other: a repeated one would find its
    // key cached, and the count below would not rise by one.
    const QString wrong_passwords[] = {"907514", password + "0", password.left(5), "",
                                       password + "密"};
    RecordEngine engine;
    // The right password is used first, so a wrong one is tried when the file's good key has
    // already been derived.
    ASSERT_EQ(engine.open_record_file(path, {}, password, 50), OpenError::none);
    engine.close_all_record_files();
    const QByteArray before = file_bytes(path);
    for (const QString& wrong : wrong_passwords) {
        SCOPED_TRACE(wrong.toStdString());
        const int derived = derived_key_count();
        for (int attempt = 1; attempt <= 2; ++attempt) {
            EXPECT_EQ(engine.open_record_file(path, {}, wrong, 50), OpenError::not_record_file);
            EXPECT_FALSE(engine.has_current_file());
        }
        EXPECT_EQ(derived_key_count(), derived + 1) << "the second attempt used the cached key";
        // A cached wrong key must not displace the right one. This open falls outside the count,
        // since the next pass takes a new starting value.
        ASSERT_EQ(engine.open_record_file(path, {}, password, 50), OpenError::none);
        EXPECT_EQ(engine.read_field(1), "x1");
        engine.close_all_record_files();
    }
    EXPECT_EQ(file_bytes(path), before);
}

}  // namespace
}  // namespace inspection
