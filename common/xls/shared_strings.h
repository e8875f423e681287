#pragma once

#include "common/xls/pod_vector.h"

#include <QStringView>
#include <array>
#include <cstdint>
#include <limits>

namespace inspection::xls {

// The longest text a cell holds; longer texts are cut to this length.
inline constexpr qsizetype max_text_length = 32767;

// The workbook's shared string table: every distinct cell text once, in the order first seen.
// Texts live in one character arena and are found through an open-addressing hash table keyed by
// the text, so adding a cell's text costs no allocation of its own.
//
// Adding a text returns a ticket at once; its table lookup is made a few texts later, once the
// table slot it needs has been fetched into the cache (on a large sheet nearly every lookup would
// otherwise wait for memory). index_of and settle finish the lookups still pending.
class SharedStrings {
public:
    SharedStrings();

    // A ticket standing for the text's index in the table. No more than max_tickets texts can be
    // added (see full).
    std::uint32_t add(QStringView text);
    static constexpr std::uint32_t max_tickets = std::numeric_limits<std::uint32_t>::max() - 1;
    bool full() const { return next_ticket_ == max_tickets; }
    // Makes room for about this many more texts, so that the table need not grow while they
    // are added.
    void reserve(std::size_t texts);
    std::uint32_t ticket_count() const { return next_ticket_; }
    // Finishes every pending lookup.
    void settle();
    // The table index of a ticket.
    std::uint32_t index_of(std::uint32_t ticket);
    // After settle: the table index of every ticket.
    const PodVector<std::uint32_t>& ticket_indices() const { return ticket_indices_; }

    // Distinct texts in the table (pending ones not counted until settled).
    std::uint32_t count() const { return static_cast<std::uint32_t>(ends_.size()); }
    QStringView text(std::uint32_t index) const {
        const std::size_t start = index == 0 ? 0 : ends_[index - 1];
        return QStringView(chars_.data() + start, static_cast<qsizetype>(ends_[index] - start));
    }
    // Characters held by all distinct texts together.
    std::size_t total_length() const { return committed_end_; }

private:
    struct Pending {
        std::uint32_t hash;
        std::uint32_t length;
    };
    static constexpr std::size_t lookahead = 16;
    // Longer texts are looked up at once rather than queued.
    static constexpr qsizetype longest_pending = 256;

    void settle_one();
    // The index of the text at the end of chars_, from committed_end_, keeping it when new.
    std::uint32_t find_or_commit(std::uint32_t length, std::uint32_t hash);
    void resize_table(std::size_t slot_count);

    // The distinct texts one after another, then the texts still pending.
    PodVector<char16_t> chars_;
    std::size_t committed_end_ = 0;
    PodVector<std::size_t> ends_;  // end of text i in chars_; it starts where text i - 1 ends
    // Each slot is empty (0) or holds (hash << 32) | (index + 1).
    PodVector<std::uint64_t> slots_;
    std::size_t mask_ = 0;

    PodVector<std::uint32_t> ticket_indices_;  // of the settled tickets, in ticket order
    std::uint32_t next_ticket_ = 0;
    // Hashes and lengths of the texts added but not yet looked up, oldest first.
    std::array<Pending, lookahead> pending_{};
    std::size_t pending_first_ = 0;
    std::size_t pending_count_ = 0;
};

}  // namespace inspection::xls
