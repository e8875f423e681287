#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <functional>

#include "common/recordfile/cipher_settings.h"
#include "common/recordfile/record_engine.h"
#include "common/settings/record_password.h"
#include "support/record_files.h"

namespace inspection {
namespace {

using test_support::append_record;
using test_support::file_bytes;
using test_support::RecordFileDir;
using test_support::write_bytes;

const QString password = default_record_password();

// Runs SQL on a record file through a keyed connection, as a tampering tool would.
void tamper(const QString& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    ASSERT_TRUE(apply_cipher_settings(db, password.toUtf8()));
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << error;
    sqlite3_free(error);
    sqlite3_close(db);
}

QString with_record(RecordFileDir& dir, const QString& name) {
    const QString path = dir.create(name);
    RecordEngine engine;
    engine.open_record_file(path, {}, password, 50);
    append_record(engine, "x", 50);
    return path;
}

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
             QByteArray bytes = file_bytes(p);
             bytes.replace(1024, 1024, QByteArray(1024, '\0'));
             write_bytes(p, bytes);
         }},
        {"flipped byte",
         [](const QString& p) {
             QByteArray bytes = file_bytes(p);
             bytes[bytes.size() - 100] = static_cast<char>(bytes[bytes.size() - 100] ^ 1);
             write_bytes(p, bytes);
         }},
        {"plain sqlite",
         [](const QString& p) {
             QFile::remove(p);
             sqlite3* db = nullptr;
             sqlite3_open(QFile::encodeName(p).constData(), &db);
             sqlite3_exec(db, "CREATE TABLE records (m1 TEXT)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
        {"trigger",
         [](const QString& p) {
             tamper(p, "CREATE TRIGGER t AFTER UPDATE ON records BEGIN DELETE FROM records; END");
         }},
        {"view", [](const QString& p) { tamper(p, "CREATE VIEW v AS SELECT m1 FROM records"); }},
        {"other table", [](const QString& p) { tamper(p, "CREATE TABLE other (a)"); }},
        {"index", [](const QString& p) { tamper(p, "CREATE INDEX i ON records (m3)"); }},
        {"application id", [](const QString& p) { tamper(p, "PRAGMA application_id = 7"); }},
        {"user version", [](const QString& p) { tamper(p, "PRAGMA user_version = 49"); }},
        {"column type",
         [](const QString& p) {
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
        const QByteArray before = file_bytes(path);
        RecordEngine engine;
        EXPECT_EQ(engine.open_record_file(path, "上报库", password, 50, Trust::untrusted),
                  OpenError::not_record_file);
        EXPECT_FALSE(engine.has_current_file());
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
    EXPECT_FALSE(engine.write_field(1, "changed"));
    EXPECT_FALSE(engine.append_blank_record());
    EXPECT_EQ(engine.read_field("m1"), "x1");
    // Needed as the program's own file, it is opened again for writing.
    ASSERT_EQ(engine.open_record_file(path, {}, password, 50), OpenError::none);
    EXPECT_TRUE(engine.write_field(1, "changed"));
    EXPECT_NE(file_bytes(path), before);
}

TEST(UntrustedFiles, OwnFileOfAnotherLayoutIsWrongLayout) {
    RecordFileDir dir;
    const QString path = dir.create("p.edb", 20);
    RecordEngine engine;
    EXPECT_EQ(engine.open_record_file(path, {}, password, 50, Trust::untrusted),
              OpenError::wrong_layout);
    EXPECT_EQ(engine.open_record_file(path, {}, password, 50), OpenError::wrong_layout);
}

TEST(BrokenConnection, CorruptionMetWhileOpenClosesTheFile) {
    struct Read {
        const char* name;
        std::function<bool(RecordEngine&)> fails;
    };
    const Read reads[] = {
        {"stepping back through the records",
         [](RecordEngine& engine) {
             bool failed = false;
             for (int r = 40; r >= 1 && !failed; --r) failed = !engine.go_to_record(r);
             return failed;
         }},
        {"reading every record",
         [](RecordEngine& engine) { return !engine.read_all_records().has_value(); }},
        {"visiting every record",
         [](RecordEngine& engine) { return !engine.for_each_record([](const QStringList&) {}); }},
    };
    for (const Read& read : reads) {
        SCOPED_TRACE(read.name);
        RecordFileDir dir;
        const QString path = dir.create("a.edb");
        RecordEngine engine;
        ASSERT_EQ(engine.open_record_file(path, {}, password, 50), OpenError::none);
        for (int r = 0; r < 40; ++r) ASSERT_TRUE(append_record(engine, "r", 50));
        // Damage every page past the salt while the file is open; the next access rereads them.
        QByteArray bytes = file_bytes(path);
        for (qsizetype i = 16; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(~bytes[i]);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.write(bytes);
        file.close();
        // The reads that meet the damage fail, the connection is dropped and never written.
        EXPECT_TRUE(read.fails(engine));
        EXPECT_FALSE(engine.has_current_file());
        EXPECT_FALSE(engine.write_field(1, "x"));
        EXPECT_EQ(file_bytes(path), bytes);
    }
}

TEST(CipherSettings, FilesOpenWithTheDocumentedParametersOnly) {
    RecordFileDir dir;
    const QString path = with_record(dir, "a.edb");
    auto reads_with = [&](const char* settings) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        const QByteArray key = password.toUtf8();
        sqlite3_key(db, key.constData(), static_cast<int>(key.size()));
        sqlite3_exec(db, settings, nullptr, nullptr, nullptr);
        const bool read = sqlite3_exec(db, "SELECT count(*) FROM records", nullptr, nullptr,
                                       nullptr) == SQLITE_OK;
        sqlite3_close(db);
        return read;
    };
    EXPECT_TRUE(reads_with("PRAGMA cipher_page_size = 1024; PRAGMA kdf_iter = 64000;"));
    EXPECT_FALSE(reads_with("PRAGMA cipher_page_size = 1024; PRAGMA kdf_iter = 4000;"));
    EXPECT_FALSE(reads_with("PRAGMA cipher_page_size = 4096; PRAGMA kdf_iter = 64000;"));
}

TEST(CipherSettings, TheSqlcipherShellOpensAFileAsDocumented) {
    if (QStandardPaths::findExecutable("sqlcipher").isEmpty()) GTEST_SKIP() << "no sqlcipher";
    RecordFileDir dir;
    const QString path = with_record(dir, "a.edb");
    QProcess shell;
    shell.start("sqlcipher", {path});
    ASSERT_TRUE(shell.waitForStarted());
    shell.write("PRAGMA key = '" + password.toUtf8() +
                "';\nPRAGMA cipher_page_size = 1024;\n"
                "PRAGMA kdf_iter = 64000;\nSELECT count(*), m50 FROM records;\n"
                "PRAGMA user_version;\n");
    shell.closeWriteChannel();
    ASSERT_TRUE(shell.waitForFinished());
    EXPECT_EQ(QString::fromUtf8(shell.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts),
              QStringList({"1|x50", "50"}));
}

}  // namespace
}  // namespace inspection
