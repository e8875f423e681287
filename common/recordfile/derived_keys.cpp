#include "common/recordfile/derived_keys.h"

#include "common/recordfile/pbkdf2_hmac_sha1.h"

#include <openssl/crypto.h>

#include <array>
#include <list>
#include <mutex>
#include <string>

namespace inspection {
namespace {

using Key = std::array<unsigned char, record_key_size>;

// A derived key with what it was derived from. The password and the key are wiped when the
// entry is dropped.
struct DerivedKey {
    std::string password;
    QByteArray salt;
    Key key{};

    DerivedKey(const QByteArray& password, const QByteArray& salt, const Key& key)
        : password(password.constData(), static_cast<size_t>(password.size())),
          salt(salt),
          key(key) {}
    ~DerivedKey() {
        OPENSSL_cleanse(password.data(), password.size());
        OPENSSL_cleanse(key.data(), key.size());
    }
    DerivedKey(const DerivedKey&) = delete;
    DerivedKey& operator=(const DerivedKey&) = delete;

    bool derived_from(const QByteArray& other_password, const QByteArray& other_salt) const {
        return salt == other_salt &&
               password.size() == static_cast<size_t>(other_password.size()) &&
               CRYPTO_memcmp(password.data(), other_password.constData(), password.size()) == 0;
    }
};

// Enough for every file a program works with at once: its own files, a summary file and the
// file being imported.
constexpr size_t cache_capacity = 8;

std::mutex cache_mutex;
std::list<DerivedKey> cache;  // the most recently used first
int derivations = 0;

// Copies the cached key for password and salt into key; false when none is cached.
bool find_cached(const QByteArray& password, const QByteArray& salt, Key& key) {
    const std::lock_guard<std::mutex> lock(cache_mutex);
    for (auto at = cache.begin(); at != cache.end(); ++at) {
        if (at->derived_from(password, salt)) {
            cache.splice(cache.begin(), cache, at);
            key = at->key;
            return true;
        }
    }
    return false;
}

// Keeps a key just derived, unless another thread derived and kept it meanwhile.
void keep(const QByteArray& password, const QByteArray& salt, const Key& key) {
    const std::lock_guard<std::mutex> lock(cache_mutex);
    ++derivations;
    for (const DerivedKey& entry : cache) {
        if (entry.derived_from(password, salt)) return;
    }
    cache.emplace_front(password, salt, key);
    if (cache.size() > cache_capacity) cache.pop_back();
}

// The key for password and salt. The derivation runs outside the lock, so that files opened on
// several threads at once derive their keys side by side.
void find_or_derive(const QByteArray& password, const QByteArray& salt, Key& key) {
    if (find_cached(password, salt, key)) return;
    pbkdf2_hmac_sha1(reinterpret_cast<const unsigned char*>(password.constData()),
                     static_cast<size_t>(password.size()),
                     reinterpret_cast<const unsigned char*>(salt.constData()),
                     static_cast<size_t>(salt.size()), record_kdf_iterations, key.data(),
                     key.size());
    keep(password, salt, key);
}

}  // namespace

QByteArray derived_key_text(const QByteArray& password, const QByteArray& salt) {
    Key key{};
    find_or_derive(password, salt, key);
    // SQLCipher's form of a raw key: x'<64 hex digits>'.
    QByteArray text(2 * record_key_size + 3, '\0');
    constexpr char digits[] = "0123456789abcdef";
    text[0] = 'x';
    text[1] = '\'';
    for (int i = 0; i < record_key_size; ++i) {
        text[2 + 2 * i] = digits[key[i] >> 4];
        text[3 + 2 * i] = digits[key[i] & 0xf];
    }
    text[text.size() - 1] = '\'';
    OPENSSL_cleanse(key.data(), key.size());
    return text;
}

bool key_with_derived_key(sqlite3* db, const QByteArray& password, const QByteArray& salt) {
    QByteArray raw = derived_key_text(password, salt);
    const bool keyed = sqlite3_key(db, raw.constData(), static_cast<int>(raw.size())) == SQLITE_OK;
    OPENSSL_cleanse(raw.data(), raw.size());
    return keyed;
}

int derived_key_count() {
    const std::lock_guard<std::mutex> lock(cache_mutex);
    return derivations;
}

}  // namespace inspection
