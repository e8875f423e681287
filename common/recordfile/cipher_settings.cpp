#include "common/recordfile/cipher_settings.h"

#include <QByteArray>
#include <QList>

namespace inspection {
namespace {

bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

int cipher_major_version(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    int major = 0;
    if (sqlite3_prepare_v2(db, "PRAGMA cipher_version", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        if (text) major = QByteArray(text).split('.').value(0).toInt();
    }
    sqlite3_finalize(statement);
    return major;
}

}  // namespace

bool apply_cipher_settings(sqlite3* db, const QByteArray& password) {
    if (sqlite3_key(db, password.constData(), static_cast<int>(password.size())) != SQLITE_OK) {
        return false;
    }
    // SQLCipher 4 defaults differ (4096-byte pages, SHA512, 256,000 iterations): its
    // compatibility mode 3 restores the parameters below, which are SQLCipher 3's defaults.
    if (cipher_major_version(db) >= 4 && !exec(db, "PRAGMA cipher_compatibility = 3")) {
        return false;
    }
    return exec(db, "PRAGMA cipher_page_size = 1024") && exec(db, "PRAGMA kdf_iter = 64000") &&
           exec(db, "PRAGMA cipher_use_hmac = ON") &&
           exec(db, "PRAGMA cipher_hmac_algorithm = HMAC_SHA1") &&
           exec(db, "PRAGMA cipher_kdf_algorithm = PBKDF2_HMAC_SHA1");
}

}  // namespace inspection
