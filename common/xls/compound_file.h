#pragma once

#include "common/xls/byte_buffer.h"

namespace inspection::xls {

// Bytes reserved for the compound file header in front of the Workbook stream.
inline constexpr qsizetype compound_header_size = 512;

// The largest Workbook stream written: BIFF records hold 32-bit stream offsets and readers take
// sizes as signed 32-bit numbers, so the stream keeps clear of 2 GiB.
inline constexpr qsizetype max_stream_size = 0x7FFFFFFF - (64 << 20);

// Turns out, which holds compound_header_size reserved bytes followed by a Workbook stream of
// at most max_stream_size bytes, into a compound file (version 3, 512-byte sectors) holding that
// stream: the stream padded to at least 4,096 bytes so that it never goes into the mini stream,
// then the directory, the FAT and, for files past about 7 MB, the DIFAT sectors.
void finish_compound_file(ByteBuffer& out);

}  // namespace inspection::xls
