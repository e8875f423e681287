#pragma once

#include <QByteArray>

#include "common/recordfile/sqlcipher.h"

namespace inspection {

// The marks every record file carries in its header.
inline constexpr int record_application_id = 0x514C4E4A;  // "QLNJ"
// user_version holds the layout: the number of fields.

// The size of a record file's pages; a record file's size is a multiple of it.
inline constexpr int record_page_size = 1024;

// Keys a fresh connection and pins the cipher parameters (SQLCipher 3 settings: page size
// 1024, PBKDF2-HMAC-SHA1 with 64,000 iterations, HMAC-SHA1), so that files read the same with
// SQLCipher 3.4 and SQLCipher 4. An existing file is keyed with the key its salt and password
// derive, derived once per process (see derived_keys.h). Must run before the first access to
// the database.
bool apply_cipher_settings(sqlite3* db, const QByteArray& password);

// Makes the same parameters SQLCipher's defaults, which a file attached to a connection
// (ATTACH ... KEY) is read with. The defaults are the process's, and every connection pins its
// own, so no other file reads differently.
bool pin_attach_cipher_settings(sqlite3* db);

// The salt in the first bytes of the connection's main file, read through its own file handle:
// opening and closing another handle on the file would drop the locks this process holds on it.
// Empty when the file is shorter, as a new one is.
QByteArray file_salt(sqlite3* db);

}  // namespace inspection
