#include "common/recordfile/derived_keys.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <array>
#include <list>
#include <mutex>
#include <string>

namespace inspection {
namespace {

// A derived key with what it was derived from. The password and the key are wiped when the
// entry is dropped.
struct DerivedKey {
    std::string password;
    QByteArray salt;
    std::array<unsigned char, record_key_size> key{};

    DerivedKey(const QByteArray& password, const QByteArray& salt)
        : password(password.constData(), static_cast<size_t>(password.size())), salt(salt) {}
    ~DerivedKey() {
        OPENSSL_cleanse(password.data(), password.size());
        OPENSSL_cleanse(key.data(), key.size());
    }
    DerivedKey(const DerivedKey&) = delete;
    DerivedKey& operator=(const DerivedKey&) = delete;
};

// Enough for every file a program works with at once: its own files, a summary file and the
// file being imported.
constexpr size_t cache_capacity = 8;

std::mutex cache_mutex;
std::list<DerivedKey> cache;  // the most recently used first
int derivations = 0;

// The entry for password and salt, derived when it is not cached; null when OpenSSL fails.
const DerivedKey* find_or_derive(const QByteArray& password, const QByteArray& salt) {
    for (auto at = cache.begin(); at != cache.end(); ++at) {
        if (at->salt == salt && at->password.size() == static_cast<size_t>(password.size()) &&
            CRYPTO_memcmp(at->password.data(), password.constData(), at->password.size()) == 0) {
            cache.splice(cache.begin(), cache, at);
            return &cache.front();
        }
    }
    cache.emplace_front(password, salt);
    DerivedKey& entry = cache.front();
    if (PKCS5_PBKDF2_HMAC_SHA1(password.constData(), static_cast<int>(password.size()),
                               reinterpret_cast<const unsigned char*>(salt.constData()),
                               static_cast<int>(salt.size()), record_kdf_iterations,
                               record_key_size, entry.key.data()) != 1) {
        cache.pop_front();
        return nullptr;
    }
    ++derivations;
    if (cache.size() > cache_capacity) cache.pop_back();
    return &entry;
}

}  // namespace

bool key_with_derived_key(sqlite3* db, const QByteArray& password, const QByteArray& salt) {
    // SQLCipher's form of a raw key: x'<64 hex digits>'.
    std::array<char, 2 * record_key_size + 3> raw;
    {
        const std::lock_guard<std::mutex> lock(cache_mutex);
        const DerivedKey* entry = find_or_derive(password, salt);
        if (!entry) return false;
        constexpr char digits[] = "0123456789abcdef";
        raw.front() = 'x';
        raw[1] = '\'';
        for (int i = 0; i < record_key_size; ++i) {
            raw[2 + 2 * i] = digits[entry->key[i] >> 4];
            raw[3 + 2 * i] = digits[entry->key[i] & 0xf];
        }
        raw.back() = '\'';
    }
    const bool keyed = sqlite3_key(db, raw.data(), static_cast<int>(raw.size())) == SQLITE_OK;
    OPENSSL_cleanse(raw.data(), raw.size());
    return keyed;
}

int derived_key_count() {
    const std::lock_guard<std::mutex> lock(cache_mutex);
    return derivations;
}

}  // namespace inspection
