#pragma once

#include "common/xls/huge_pages.h"

#include <QByteArray>
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace inspection::xls {

inline void store_u16(char* at, std::uint16_t v) {
    at[0] = static_cast<char>(v & 0xFF);
    at[1] = static_cast<char>(v >> 8);
}

inline void store_u32(char* at, std::uint32_t v) {
    store_u16(at, static_cast<std::uint16_t>(v & 0xFFFF));
    store_u16(at + 2, static_cast<std::uint16_t>(v >> 16));
}

// A growing byte buffer that little-endian values are appended to. The whole file is built in
// one buffer, so the finished file is handed to the disk without being copied.
class ByteBuffer {
public:
    void reserve(qsizetype capacity) {
        if (capacity > bytes_.size()) resize_storage(capacity);
    }
    qsizetype size() const { return size_; }

    // Room for n more bytes at the end; the caller fills all of them.
    char* grow(qsizetype n) {
        if (size_ + n > bytes_.size()) resize_storage(std::max(size_ + n, 2 * bytes_.size()));
        char* at = data_ + size_;
        size_ += n;
        return at;
    }
    void put_u8(std::uint8_t v) { *grow(1) = static_cast<char>(v); }
    void put_u16(std::uint16_t v) { store_u16(grow(2), v); }
    void put_u32(std::uint32_t v) { store_u32(grow(4), v); }
    void put_bytes(const void* data, qsizetype n) {
        if (n > 0) std::memcpy(grow(n), data, static_cast<size_t>(n));
    }
    void put_zeros(qsizetype n) {
        if (n > 0) std::memset(grow(n), 0, static_cast<size_t>(n));
    }
    void patch_u16(qsizetype at, std::uint16_t v) { store_u16(data_ + at, v); }
    void patch_u32(qsizetype at, std::uint32_t v) { store_u32(data_ + at, v); }
    char* at(qsizetype offset) { return data_ + offset; }

    // The bytes written, leaving the buffer empty.
    QByteArray take() {
        bytes_.resize(size_);
        QByteArray out = std::move(bytes_);
        bytes_ = QByteArray();
        data_ = nullptr;
        size_ = 0;
        return out;
    }

private:
    void resize_storage(qsizetype capacity) {
        bytes_.resize(capacity);
        data_ = bytes_.data();
        advise_huge_pages(data_, static_cast<std::size_t>(capacity));
    }

    QByteArray bytes_;
    char* data_ = nullptr;
    qsizetype size_ = 0;
};

}  // namespace inspection::xls
