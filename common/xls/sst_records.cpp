/*
 * Writes the shared strings as an SST record continued in CONTINUE records, and the EXTSST index
 * to them. write_sst goes through the table in order, lets SstWriter open a new record whenever
 * one is full, and notes the position of the first string of each bucket. Those positions go to
 * write_extsst, which has to be given the bucket size that strings_per_bucket yields for the same
 * unique count.
 */
#include "common/xls/sst_records.h"

#include "common/xls/biff_records.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace inspection::xls::records {
namespace {

constexpr std::uint16_t sst = 0x00FC;
constexpr std::uint16_t continue_record = 0x003C;
constexpr std::uint16_t extsst = 0x00FF;

// ORs all units together, so a bit above the low byte in any of them shows in the result: 0x00E9
// alone passes, together with 0x20AC it does not. An empty text passes.
bool fits_in_one_byte(const char16_t* chars, qsizetype length) {
    char16_t all = 0;
    for (qsizetype i = 0; i < length; ++i) all |= chars[i];
    return all <= 0xFF;
}

bool is_high_surrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

// With one_byte set, the high byte of each unit is dropped, so the caller must have found it zero
// in the whole text. Otherwise the units go out low byte first, which on a little-endian machine
// is how they already lie in memory.
void put_characters(ByteBuffer& out, const char16_t* chars, qsizetype count, bool one_byte) {
    if (one_byte) {
        char* at = out.grow(count);
        for (qsizetype i = 0; i < count; ++i) at[i] = static_cast<char>(chars[i]);
    } else if constexpr (std::endian::native == std::endian::little) {
        out.put_bytes(chars, 2 * count);
    } else {
        for (qsizetype i = 0; i < count; ++i) out.put_u16(chars[i]);
    }
}

// Writes records of at most max_record_data bytes, opening a CONTINUE record when one is full.
class SstWriter {
public:
    // Opens the SST record at once; finish must be called to close whichever record is open last.
    explicit SstWriter(ByteBuffer& out) : out_(out), start_(begin_record(out, sst)) {}
    void finish() { end_record(out_, start_); }

    // start_ is where the record's header begins, and its 4 bytes do not count towards the limit.
    qsizetype room() const { return max_record_data - (out_.size() - start_ - 4); }
    void continue_record_now() {
        end_record(out_, start_);
        start_ = begin_record(out_, continue_record);
    }
    qsizetype offset_in_record() const { return out_.size() - start_; }

private:
    ByteBuffer& out_;
    qsizetype start_;
};

}  // namespace

// The bucket grows with the table to keep the index short: 2000 strings give 2000 / 128 + 1 = 16
// per bucket, so 125 buckets; 100 strings give the minimum of 8.
std::uint16_t strings_per_bucket(std::uint32_t unique) {
    return static_cast<std::uint16_t>(std::max<std::uint32_t>(unique / 128 + 1, 8));
}

std::vector<SstBucket> write_sst(ByteBuffer& out, qsizetype stream_start,
                                 const SharedStrings& strings,
                                 const std::vector<std::uint32_t>& file_index, std::uint32_t unique,
                                 std::uint32_t references) {
    const std::uint16_t bucket_size = strings_per_bucket(unique);
    std::vector<SstBucket> buckets;
    SstWriter record(out);
    out.put_u32(references);
    out.put_u32(unique);
    std::uint32_t written = 0;
    for (std::uint32_t index = 0; index < strings.count(); ++index) {
        if (!file_index.empty() && file_index[index] == unused_string) continue;
        const QStringView text = strings.text(index);
        const auto* chars = reinterpret_cast<const char16_t*>(text.utf16());
        const qsizetype length = text.size();
        const bool one_byte = fits_in_one_byte(chars, length);
        const qsizetype width = one_byte ? 1 : 2;
        // A string's header and its first character (a surrogate pair counts as one) stay in
        // one record.
        qsizetype first = length == 0 ? 0 : width;
        if (!one_byte && length > 1 && is_high_surrogate(chars[0])) first = 4;
        // The 3 bytes are the length (2) and the flag (1). This has to come before the bucket is
        // noted, because a new record changes both of its offsets.
        if (record.room() < 3 + first) record.continue_record_now();
        // Counts the strings written, not the table index, since skipped strings have no place in
        // the file.
        if (written % bucket_size == 0) {
            buckets.push_back({static_cast<std::uint32_t>(out.size() - stream_start),
                               static_cast<std::uint16_t>(record.offset_in_record())});
        }
        ++written;
        out.put_u16(static_cast<std::uint16_t>(length));
        out.put_u8(one_byte ? 0 : 1);
        qsizetype done = 0;
        while (done < length) {
            // Whole characters only: with 7 bytes left and 2-byte characters, 3 are taken and a
            // byte stays unused. The room check above ensures that the first round takes at least
            // one.
            qsizetype take = std::min(length - done, record.room() / width);
            // A pair is not split between records: when the last unit that fits is the first half
            // of one, it moves to the next record with its partner.
            if (!one_byte && take < length - done && is_high_surrogate(chars[done + take - 1])) {
                --take;
            }
            put_characters(out, chars + done, take, one_byte);
            done += take;
            if (done < length) {
                // Characters go on in the next record after a repeated flag byte.
                record.continue_record_now();
                out.put_u8(one_byte ? 0 : 1);
            }
        }
    }
    record.finish();
    return buckets;
}

void write_extsst(ByteBuffer& out, std::uint16_t bucket_size, std::span<const SstBucket> buckets) {
    const qsizetype start = begin_record(out, extsst);
    out.put_u16(bucket_size);
    for (const SstBucket& b : buckets) {
        out.put_u32(b.stream_offset);
        out.put_u16(b.record_offset);
        out.put_u16(0);
    }
    end_record(out, start);
}

}  // namespace inspection::xls::records
