// Writes, refuses and reads an encrypted record file with the SQLCipher built for Windows.
//   record_file_check write FILE KEY   makes FILE holding one known row, and reads it back
//   record_file_check read FILE KEY    reads the row from FILE (made here or on Linux)
//   record_file_check refuse FILE KEY  succeeds only if FILE does not open with KEY
#include <sqlcipher/sqlite3.h>

#include <cstdio>
#include <string>

namespace {

const char* const known_value = "青岚年检 record";

struct Connection {
    sqlite3* db = nullptr;
    ~Connection() { sqlite3_close(db); }
};

bool run(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql.c_str(), error ? error : "?");
        sqlite3_free(error);
        return false;
    }
    return true;
}

bool open_keyed(Connection& connection, const char* file, const std::string& key, int flags) {
    if (sqlite3_open_v2(file, &connection.db, flags, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "cannot open %s: %s\n", file, sqlite3_errmsg(connection.db));
        return false;
    }
    return run(connection.db, "PRAGMA key = '" + key + "'");
}

// The row's value, or an empty string (with sqlite's reason in *status) when it cannot be read.
std::string read_value(sqlite3* db, int* status) {
    sqlite3_stmt* statement = nullptr;
    *status = sqlite3_prepare_v2(db, "SELECT v FROM t", -1, &statement, nullptr);
    std::string value;
    if (*status == SQLITE_OK) {
        *status = sqlite3_step(statement);
        if (*status == SQLITE_ROW)
            value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    return value;
}

bool read_known(const char* file, const std::string& key) {
    Connection connection;
    if (!open_keyed(connection, file, key, SQLITE_OPEN_READONLY)) return false;
    int status = 0;
    const std::string value = read_value(connection.db, &status);
    if (value != known_value) {
        std::fprintf(stderr, "%s holds '%s' (status %d), not the known row\n", file, value.c_str(),
                     status);
        return false;
    }
    return true;
}

bool write_known(const char* file, const std::string& key) {
    {
        Connection connection;
        if (!open_keyed(connection, file, key, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) ||
            !run(connection.db, "CREATE TABLE t(v TEXT)") ||
            !run(connection.db, std::string("INSERT INTO t VALUES('") + known_value + "')"))
            return false;
    }
    return read_known(file, key);
}

bool refuses(const char* file, const std::string& key) {
    Connection connection;
    if (!open_keyed(connection, file, key, SQLITE_OPEN_READONLY)) return false;
    int status = 0;
    read_value(connection.db, &status);
    if (status != SQLITE_NOTADB) {
        std::fprintf(stderr, "%s with a wrong key gave status %d, not SQLITE_NOTADB\n", file,
                     status);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: record_file_check write|read|refuse FILE KEY\n");
        return 2;
    }
    const std::string mode = argv[1];
    bool ok = false;
    if (mode == "write")
        ok = write_known(argv[2], argv[3]);
    else if (mode == "read")
        ok = read_known(argv[2], argv[3]);
    else if (mode == "refuse")
        ok = refuses(argv[2], argv[3]);
    std::printf("%s %s with SQLite %s: %s\n", mode.c_str(), argv[2], sqlite3_libversion(),
                ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
