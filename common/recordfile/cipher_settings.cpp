#include "common/recordfile/cipher_settings.h"

#include <QByteArray>
#include <QList>

#include "common/recordfile/derived_keys.h"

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

QByteArray file_salt(sqlite3* db) {
    sqlite3_file* file = nullptr;
    QByteArray salt(record_salt_size, '\0');
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods ||
        file->pMethods->xRead(file, salt.data(), record_salt_size, 0) != SQLITE_OK) {
        return {};
    }
    return salt;
}

bool pin_attach_cipher_settings(sqlite3* db) {
    if (cipher_major_version(db) >= 4) return exec(db, "PRAGMA cipher_default_compatibility = 3");
    static const QByteArray kdf_iter =
        "PRAGMA cipher_default_kdf_iter = " + QByteArray::number(record_kdf_iterations);
    static const QByteArray page_size =
        "PRAGMA cipher_default_page_size = " + QByteArray::number(record_page_size);
    return exec(db, page_size.constData()) && exec(db, kdf_iter.constData()) &&
           exec(db, "PRAGMA cipher_default_use_hmac = ON");
}

bool apply_cipher_settings(sqlite3* db, const QByteArray& password) {
    // A file that has its salt is keyed with the key derived for that salt, which is cached; a
    // new file gets its salt from SQLCipher when page 1 is first written, so it is keyed with
    // the passphrase.
    const QByteArray salt = file_salt(db);
    const bool keyed = salt.isEmpty() ? sqlite3_key(db, password.constData(),
                                                    static_cast<int>(password.size())) == SQLITE_OK
                                      : key_with_derived_key(db, password, salt);
    if (!keyed) return false;
    // SQLCipher 4 defaults differ (4096-byte pages, SHA512, 256,000 iterations): its
    // compatibility mode 3 restores the parameters below, which are SQLCipher 3's defaults.
    if (cipher_major_version(db) >= 4 && !exec(db, "PRAGMA cipher_compatibility = 3")) {
        return false;
    }
    static const QByteArray kdf_iter =
        "PRAGMA kdf_iter = " + QByteArray::number(record_kdf_iterations);
    static const QByteArray page_size =
        "PRAGMA cipher_page_size = " + QByteArray::number(record_page_size);
    return exec(db, page_size.constData()) && exec(db, kdf_iter.constData()) &&
           exec(db, "PRAGMA cipher_use_hmac = ON") &&
           exec(db, "PRAGMA cipher_hmac_algorithm = HMAC_SHA1") &&
           exec(db, "PRAGMA cipher_kdf_algorithm = PBKDF2_HMAC_SHA1");
}

}  // namespace inspection
