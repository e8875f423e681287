/*
 * Stores each distinct text once and numbers the texts in the order they are first settled. add
 * only hashes a text, appends it to chars_ and queues it, returning a ticket; settling later looks
 * it up and records its index under that ticket. The delay gives the prefetched table slot time to
 * arrive. Pending texts lie in chars_ behind committed_end_ in queue order, so they must be
 * settled oldest first.
 */
#include "common/xls/shared_strings.h"

#include <cstring>

namespace inspection::xls {
namespace {

// The slot count has to stay a power of two, because mask_ replaces a division by it.
constexpr std::size_t initial_slots = 1024;

// A fast hash of n UTF-16 units, four at a time, with a final mix so that the low bits that pick
// a slot depend on every character.
std::uint32_t hash_of(const char16_t* c, std::size_t n) {
    // Starting from the length separates "A" from "A" followed by a zero character, which leave
    // the same tail.
    std::uint64_t h = 0x9E3779B97F4A7C15ULL ^ n;
    for (; n >= 4; n -= 4, c += 4) {
        std::uint64_t word;
        std::memcpy(&word, c, 8);
        h = (h ^ word) * 0xFF51AFD7ED558CCDULL;
        h ^= h >> 29;
    }
    std::uint64_t tail = 0;
    for (std::size_t i = 0; i < n; ++i) tail |= std::uint64_t{c[i]} << (16 * i);
    h = (h ^ tail) * 0xC4CEB9FE1A85EC53ULL;
    h ^= h >> 32;
    h *= 0xFF51AFD7ED558CCDULL;
    h ^= h >> 29;
    return static_cast<std::uint32_t>(h);
}

void prefetch(const void* address) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address);
#else
    (void)address;
#endif
}

}  // namespace

SharedStrings::SharedStrings()
    : slots_(PodVector<std::uint64_t>::zeroed(initial_slots)), mask_(initial_slots - 1) {}

std::uint32_t SharedStrings::add(QStringView text) {
    const auto length = static_cast<std::size_t>(text.size());
    // A long text is settled alone, before and after: as a duplicate it has no texts behind it to
    // move, and no earlier duplicate moves it.
    if (pending_count_ == lookahead || text.size() > longest_pending) settle();
    const auto* chars = reinterpret_cast<const char16_t*>(text.utf16());
    const std::uint32_t hash = hash_of(chars, length);
    chars_.append(chars, length);
    // Only a hint: if the table is resized before the text is settled, the slot is worked out
    // again from the hash.
    prefetch(&slots_[hash & mask_]);
    pending_[(pending_first_ + pending_count_) % lookahead] = {hash,
                                                               static_cast<std::uint32_t>(length)};
    ++pending_count_;
    if (text.size() > longest_pending) settle();
    return next_ticket_++;
}

void SharedStrings::settle_one() {
    const Pending p = pending_[pending_first_];
    pending_first_ = (pending_first_ + 1) % lookahead;
    --pending_count_;
    ticket_indices_.push_back(find_or_commit(p.length, p.hash));
}

void SharedStrings::settle() {
    while (pending_count_ > 0) settle_one();
}

std::uint32_t SharedStrings::index_of(std::uint32_t ticket) {
    // Settles the whole queue, not just this ticket. The ticket must have come from add.
    if (ticket >= ticket_indices_.size()) settle();
    return ticket_indices_[ticket];
}

std::uint32_t SharedStrings::find_or_commit(std::uint32_t length, std::uint32_t hash) {
    const char16_t* text = chars_.data() + committed_end_;
    std::size_t slot = hash & mask_;
    while (const std::uint64_t entry = slots_[slot]) {
        // Comparing the stored hash first avoids reading the characters of most texts that merely
        // share a run of slots.
        if (entry >> 32 == hash) {
            const auto index = static_cast<std::uint32_t>(entry) - 1;
            const QStringView held = this->text(index);
            if (held.size() == length &&
                std::memcmp(held.data(), text, std::size_t{length} * 2) == 0) {
                // A text seen before: its copy goes, the texts pending after it move up.
                chars_.erase_range(committed_end_, length);
                // committed_end_ stays put, as the next pending text now starts there.
                return index;
            }
        }
        slot = (slot + 1) & mask_;
    }
    const std::uint32_t index = count();
    // A new text is already in its final place, so keeping it only moves the boundary.
    committed_end_ += length;
    ends_.push_back(committed_end_);
    // The index is stored plus one, so that an entry is never 0, the mark of an empty slot, even
    // for hash 0 and index 0.
    slots_[slot] = (std::uint64_t{hash} << 32) | (index + 1);
    // With 1024 slots the 717th text triggers the doubling. The empty slots this leaves are what
    // ends the probing loop.
    if (10 * ends_.size() > 7 * slots_.size()) resize_table(2 * slots_.size());
    return index;
}

void SharedStrings::reserve(std::size_t texts) {
    // Settling first makes ends_ count every text added so far.
    settle();
    std::size_t slot_count = slots_.size();
    while (10 * (ends_.size() + texts) > 7 * slot_count) slot_count *= 2;
    if (slot_count > slots_.size()) resize_table(slot_count);
    ticket_indices_.reserve(ticket_indices_.size() + texts);
    ends_.reserve(ends_.size() + texts);
}

// Linear probing stays short up to a load of 0.7; a fuller table is rebuilt twice the size.
void SharedStrings::resize_table(std::size_t slot_count) {
    PodVector<std::uint64_t> old = PodVector<std::uint64_t>::zeroed(slot_count);
    std::swap(old, slots_);
    mask_ = slots_.size() - 1;
    // Entries carry their hash and are known to be distinct, so they are placed again without
    // reading or comparing any text.
    for (const std::uint64_t entry : old) {
        if (entry == 0) continue;
        std::size_t slot = (entry >> 32) & mask_;
        while (slots_[slot] != 0) slot = (slot + 1) & mask_;
        slots_[slot] = entry;
    }
}

}  // namespace inspection::xls
