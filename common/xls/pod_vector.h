#pragma once

#include "common/xls/huge_pages.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace inspection::xls {

// A growing array of plain values kept with realloc: a large array grows in place or by moving
// its pages (mremap), never by copying element after element into fresh memory as
// std::vector does. The tables of a large workbook grow to tens of megabytes.
template <typename T>
class PodVector {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    PodVector() = default;
    PodVector(const PodVector&) = delete;
    PodVector& operator=(const PodVector&) = delete;
    PodVector(PodVector&& other) noexcept
        : data_(other.data_), size_(other.size_), capacity_(other.capacity_) {
        other.data_ = nullptr;
        other.size_ = other.capacity_ = 0;
    }
    PodVector& operator=(PodVector&& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
        return *this;
    }
    ~PodVector() { std::free(data_); }

    // n values of zero bytes; the memory comes zeroed from the system, untouched until used.
    static PodVector zeroed(std::size_t n) {
        PodVector v;
        v.data_ = static_cast<T*>(std::calloc(n, sizeof(T)));
        if (v.data_ == nullptr) throw std::bad_alloc();
        v.size_ = v.capacity_ = n;
        advise_huge_pages(v.data_, n * sizeof(T));
        return v;
    }

    std::size_t size() const { return size_; }
    T* data() { return data_; }
    const T* data() const { return data_; }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }

    void reserve(std::size_t capacity) {
        if (capacity > capacity_) grow(capacity);
    }
    void push_back(const T& value) {
        if (size_ == capacity_) grow(size_ + 1);
        data_[size_++] = value;
    }
    void append(const T* values, std::size_t n) {
        if (size_ + n > capacity_) grow(size_ + n);
        if (n > 0) std::memcpy(data_ + size_, values, n * sizeof(T));
        size_ += n;
    }
    // Drops the n values from at on.
    void erase_range(std::size_t at, std::size_t n) {
        std::memmove(data_ + at, data_ + at + n, (size_ - at - n) * sizeof(T));
        size_ -= n;
    }

private:
    void grow(std::size_t needed) {
        std::size_t capacity = capacity_ < 16 ? 16 : capacity_ * 2;
        if (capacity < needed) capacity = needed;
        void* moved = std::realloc(data_, capacity * sizeof(T));
        if (moved == nullptr) throw std::bad_alloc();
        data_ = static_cast<T*>(moved);
        capacity_ = capacity;
        advise_huge_pages(data_, capacity * sizeof(T));
    }

    T* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace inspection::xls
