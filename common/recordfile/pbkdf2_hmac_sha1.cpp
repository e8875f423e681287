#include "common/recordfile/pbkdf2_hmac_sha1.h"

// The low-level SHA-1 interface is the only one that runs a single block transform on a state
// kept by value; OpenSSL 3 keeps it, marked deprecated.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstdint>

namespace inspection {
namespace {

constexpr size_t block_size = SHA_CBLOCK;          // 64
constexpr size_t digest_size = SHA_DIGEST_LENGTH;  // 20

using Block = std::array<unsigned char, block_size>;
using Digest = std::array<unsigned char, digest_size>;

// The SHA-1 state after hashing the key block XORed with pad: the start of every inner (0x36)
// or outer (0x5c) hash of the HMAC.
SHA_CTX keyed_state(const Block& key_block, unsigned char pad) {
    Block padded;
    for (size_t at = 0; at < block_size; ++at) padded[at] = key_block[at] ^ pad;
    SHA_CTX state;
    SHA1_Init(&state);
    SHA1_Update(&state, padded.data(), padded.size());
    OPENSSL_cleanse(padded.data(), padded.size());
    return state;
}

// Writes the state's five words as a big-endian digest.
void store_digest(const SHA_CTX& state, unsigned char* digest) {
    qToBigEndian<quint32>(state.h0, digest);
    qToBigEndian<quint32>(state.h1, digest + 4);
    qToBigEndian<quint32>(state.h2, digest + 8);
    qToBigEndian<quint32>(state.h3, digest + 12);
    qToBigEndian<quint32>(state.h4, digest + 16);
}

// A block holding one digest after a key block, padded as SHA-1 pads a message of
// 64 + 20 bytes: the input of every iteration's inner and outer hash.
Block digest_block() {
    Block block{};
    block[digest_size] = 0x80;
    constexpr uint64_t bits = (block_size + digest_size) * 8;
    for (size_t byte = 0; byte < 8; ++byte) {
        block[block_size - 1 - byte] = static_cast<unsigned char>(bits >> (8 * byte));
    }
    return block;
}

// HMAC of a digest-sized message, which fills exactly one padded block: the digest sits in the
// first 20 bytes of block, and the result replaces it. state is scratch, wiped by the caller.
void hmac_of_digest(const SHA_CTX& inner, const SHA_CTX& outer, SHA_CTX& state, Block& block) {
    state = inner;
    SHA1_Transform(&state, block.data());
    store_digest(state, block.data());
    state = outer;
    SHA1_Transform(&state, block.data());
    store_digest(state, block.data());
}

}  // namespace

void pbkdf2_hmac_sha1(const unsigned char* password, size_t password_size,
                      const unsigned char* salt, size_t salt_size, int iterations,
                      unsigned char* key, size_t key_size) {
    Block key_block{};
    if (password_size > block_size) {
        SHA1(password, password_size, key_block.data());
    } else {
        std::copy_n(password, password_size, key_block.begin());
    }
    SHA_CTX inner = keyed_state(key_block, 0x36);
    SHA_CTX outer = keyed_state(key_block, 0x5c);
    OPENSSL_cleanse(key_block.data(), key_block.size());

    Block block = digest_block();
    Digest sum;
    for (uint32_t index = 1; key_size > 0; ++index) {
        // The first iteration hashes the salt and the block's index.
        const unsigned char index_bytes[] = {
            static_cast<unsigned char>(index >> 24), static_cast<unsigned char>(index >> 16),
            static_cast<unsigned char>(index >> 8), static_cast<unsigned char>(index)};
        SHA_CTX state = inner;
        SHA1_Update(&state, salt, salt_size);
        SHA1_Update(&state, index_bytes, sizeof index_bytes);
        SHA1_Final(block.data(), &state);
        state = outer;
        SHA1_Update(&state, block.data(), digest_size);
        SHA1_Final(block.data(), &state);
        std::copy_n(block.begin(), digest_size, sum.begin());
        for (int iteration = 1; iteration < iterations; ++iteration) {
            hmac_of_digest(inner, outer, state, block);
            for (size_t at = 0; at < digest_size; ++at) sum[at] ^= block[at];
        }
        const size_t part = std::min(key_size, digest_size);
        key = std::copy_n(sum.begin(), part, key);
        key_size -= part;
        OPENSSL_cleanse(&state, sizeof state);
    }
    OPENSSL_cleanse(&inner, sizeof inner);
    OPENSSL_cleanse(&outer, sizeof outer);
    OPENSSL_cleanse(block.data(), block.size());
    OPENSSL_cleanse(sum.data(), sum.size());
}

}  // namespace inspection
