#pragma once

#include "common/xls/byte_buffer.h"
#include "common/xls/shared_strings.h"

#include <cstdint>
#include <span>
#include <vector>

namespace inspection::xls::records {

// Marks a string no cell shows; it is left out of the file.
inline constexpr std::uint32_t unused_string = 0xFFFFFFFF;

// Where an EXTSST bucket's first string starts: its offset in the Workbook stream and within
// its SST or CONTINUE record, header included.
struct SstBucket {
    std::uint32_t stream_offset = 0;
    std::uint16_t record_offset = 0;
};

// Strings per EXTSST bucket for a table of unique strings.
std::uint16_t strings_per_bucket(std::uint32_t unique);

// The SST record and its CONTINUE records holding the strings in table order, skipping those
// file_index marks unused (an empty file_index keeps all); the others are unique in number.
// references is the number of cells showing them; stream_start is where the Workbook stream begins
// in out. Returns the EXTSST buckets.
std::vector<SstBucket> write_sst(ByteBuffer& out, qsizetype stream_start,
                                 const SharedStrings& strings,
                                 const std::vector<std::uint32_t>& file_index, std::uint32_t unique,
                                 std::uint32_t references);

void write_extsst(ByteBuffer& out, std::uint16_t bucket_size, std::span<const SstBucket> buckets);

}  // namespace inspection::xls::records
