#pragma once

// The one include of SQLCipher's SQLite: the key functions are declared only with the codec on.
#ifndef SQLITE_HAS_CODEC
#define SQLITE_HAS_CODEC 1
#endif
#include <sqlcipher/sqlite3.h>
