#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <string>
#include <vector>

#include "common/recordfile/pbkdf2_hmac_sha1.h"

namespace inspection {
namespace {

using Bytes = std::vector<unsigned char>;

Bytes bytes_of(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes derived(const Bytes& password, const Bytes& salt, int iterations, size_t size) {
    Bytes key(size);
    pbkdf2_hmac_sha1(password.data(), password.size(), salt.data(), salt.size(), iterations,
                     key.data(), key.size());
    return key;
}

std::string hex(const Bytes& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (const unsigned char byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 0xf];
    }
    return text;
}

// The published test vectors of PBKDF2-HMAC-SHA1 (RFC 6070), among them a password and salt
// with a NUL byte and a key longer than one digest.
TEST(Pbkdf2HmacSha1Test, GivesThePublishedKeys) {
    struct Case {
        std::string password, salt;
        int iterations;
        size_t size;
        const char* key;
    };
    const Case cases[] = {
        {"password", "salt", 1, 20, "0c60c80f961f0e71f3a9b524af6012062fe037a6"},
        {"password", "salt", 2, 20, "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957"},
        {"password", "salt", 4096, 20, "4b007901b765489abead49d926f721d065a429c1"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, 16,
         "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hex(derived(bytes_of(c.password), bytes_of(c.salt), c.iterations, c.size)), c.key)
            << c.password << " / " << c.iterations;
    }
}

// The record files' own form (a 16-byte salt, 64,000 iterations, a 32-byte key) and the edges
// of the key block: an empty password, one that fills the block, and longer ones that are
// hashed first. OpenSSL's derivation is the reference the files were written with.
TEST(Pbkdf2HmacSha1Test, MatchesOpenSslForRecordKeysAndPasswordsOfEveryLength) {
    Bytes salt(16);
    for (size_t at = 0; at < salt.size(); ++at) salt[at] = static_cast<unsigned char>(37 * at + 5);
    const std::vector<std::pair<size_t, int>> cases = {{0, 64000}, {1, 3},    {63, 10},   {64, 10},
                                                       {65, 10},   {200, 10}, {13, 64000}};
    for (const auto& [password_size, iterations] : cases) {
        Bytes password(password_size);
        for (size_t at = 0; at < password_size; ++at) {
            password[at] = static_cast<unsigned char>(at * 11 + 200);
        }
        for (const size_t size : {size_t{32}, size_t{41}}) {
            Bytes expected(size);
            ASSERT_EQ(PKCS5_PBKDF2_HMAC_SHA1(reinterpret_cast<const char*>(password.data()),
                                             static_cast<int>(password.size()), salt.data(),
                                             static_cast<int>(salt.size()), iterations,
                                             static_cast<int>(size), expected.data()),
                      1);
            EXPECT_EQ(hex(derived(password, salt, iterations, size)), hex(expected))
                << "password of " << password_size << " bytes, " << iterations
                << " iterations, key of " << size << " bytes";
        }
    }
}

}  // namespace
}  // namespace inspection
