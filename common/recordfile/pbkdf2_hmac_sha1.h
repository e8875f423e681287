#pragma once

#include <cstddef>

namespace inspection {

// PBKDF2 with HMAC-SHA1 (RFC 8018), byte for byte OpenSSL's PKCS5_PBKDF2_HMAC_SHA1, over twice
// as fast: the HMAC's inner and outer key blocks are hashed once, and each of the many
// iterations then costs exactly two SHA-1 block transforms on copies of those states, without
// the generic digest machinery's allocations and context copies. Every file costs one
// derivation of 64,000 iterations, which dominates opening it.
void pbkdf2_hmac_sha1(const unsigned char* password, size_t password_size,
                      const unsigned char* salt, size_t salt_size, int iterations,
                      unsigned char* key, size_t key_size);

}  // namespace inspection
