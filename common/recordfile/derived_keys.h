#pragma once

#include <QByteArray>

#include "common/recordfile/sqlcipher.h"

namespace inspection {

// The key derivation of every record file, SQLCipher 3's: PBKDF2-HMAC-SHA1 over the salt that
// SQLCipher keeps in the file's first 16 bytes, giving the 32-byte AES key.
inline constexpr int record_kdf_iterations = 64000;
inline constexpr int record_salt_size = 16;
inline constexpr int record_key_size = 32;

// Keys a connection to a file whose salt is given with the raw key that password derives for it.
// The key is derived once per process for each password and salt and then kept in memory only:
// the derivation is slow by design, and the programs reopen the same files after every command.
// SQLCipher derives the page HMAC key from the raw key as it does from a passphrase, so the file
// reads and writes exactly as when keyed with the passphrase. Threads opening different files
// derive their keys at the same time.
bool key_with_derived_key(sqlite3* db, const QByteArray& password, const QByteArray& salt);

// The same key as SQLCipher's raw key text x'<64 hex digits>', for ATTACH ... KEY; the caller
// wipes it after use.
QByteArray derived_key_text(const QByteArray& password, const QByteArray& salt);

// How many keys this process has derived so far; reopening a file adds none.
int derived_key_count();

}  // namespace inspection
