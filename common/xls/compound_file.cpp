/*
 * Wraps a finished Workbook stream in a compound file, in place in the buffer that holds it.
 * finish_compound_file pads the stream to whole sectors, and layout_for works out where everything
 * after it goes. The directory, FAT and DIFAT are then appended in exactly the order Layout
 * numbers them, and the header is filled in over the bytes reserved at the front. Sector numbers
 * leave out the header, so sector n starts at byte 512 * (n + 1).
 */
#include "common/xls/compound_file.h"

#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace inspection::xls {
namespace {

constexpr qsizetype sector_size = 512;
constexpr std::uint32_t entries_per_sector = sector_size / 4;
constexpr std::uint32_t header_fat_entries = 109;
constexpr std::uint32_t free_sector = 0xFFFFFFFF;
constexpr std::uint32_t end_of_chain = 0xFFFFFFFE;
constexpr std::uint32_t fat_sector = 0xFFFFFFFD;
constexpr std::uint32_t difat_sector = 0xFFFFFFFC;
constexpr std::uint32_t no_entry = 0xFFFFFFFF;
constexpr qsizetype mini_stream_cutoff = 4096;

enum class EntryType : std::uint8_t { unused = 0, stream = 2, root = 5 };

// Sector numbers of the file in order: stream from 0, directory, FAT, DIFAT. The accessors derive
// each start from the counts before it, so a change of order here needs the same change in
// finish_compound_file.
struct Layout {
    std::uint32_t stream_sectors = 0;
    std::uint32_t directory = 0;  // the one directory sector
    std::uint32_t fat_count = 0;
    std::uint32_t difat_count = 0;
    std::uint32_t first_fat() const { return directory + 1; }
    std::uint32_t first_difat() const { return first_fat() + fat_count; }
    std::uint32_t total() const { return first_difat() + difat_count; }
};

std::uint32_t difat_sectors_for(std::uint32_t fat_count) {
    if (fat_count <= header_fat_entries) return 0;
    // Rounds up with 127 numbers to a sector: 110 to 236 FAT sectors need one DIFAT sector, 237
    // need two.
    return (fat_count - header_fat_entries + entries_per_sector - 2) / (entries_per_sector - 1);
}

// The fewest FAT sectors that map every sector, the FAT and DIFAT sectors included.
Layout layout_for(std::uint32_t stream_sectors) {
    Layout layout;
    layout.stream_sectors = stream_sectors;
    layout.directory = stream_sectors;
    const std::uint32_t data = stream_sectors + 1;
    // A first estimate that leaves out the FAT's own sectors; the loop adds them. With 127 stream
    // sectors data is 128, which fills one FAT sector, but the FAT sector itself needs an entry
    // too, so the count becomes 2.
    std::uint32_t fat = (data + entries_per_sector - 1) / entries_per_sector;
    while (entries_per_sector * fat < data + fat + difat_sectors_for(fat)) ++fat;
    layout.fat_count = fat;
    layout.difat_count = difat_sectors_for(fat);
    return layout;
}

void put_directory_entry(ByteBuffer& out, const QString& name, EntryType type, std::uint32_t child,
                         std::uint32_t start, std::uint32_t size) {
    // grow leaves the new bytes unset, so the entry is cleared before the fields that are not zero
    // are stored.
    char* entry = out.grow(128);
    std::memset(entry, 0, 128);
    for (qsizetype i = 0; i < name.size(); ++i) store_u16(entry + 2 * i, name[i].unicode());
    // The length is in bytes and counts the closing zero character: "Workbook" gives 18. The name
    // field ends at 0x40, which leaves room for 31 characters and that zero.
    store_u16(entry + 0x40, static_cast<std::uint16_t>(name.isEmpty() ? 0 : 2 * (name.size() + 1)));
    entry[0x42] = static_cast<char>(type);
    entry[0x43] = type == EntryType::unused ? 0 : 1;  // black
    store_u32(entry + 0x44, no_entry);
    store_u32(entry + 0x48, no_entry);
    store_u32(entry + 0x4C, child);
    store_u32(entry + 0x74, start);
    store_u32(entry + 0x78, size);
}

void put_directory(ByteBuffer& out, std::uint32_t stream_size) {
    // Four entries of 128 bytes fill the single directory sector that Layout counts. The root's
    // child, 1, is the Workbook entry below; its empty chain and zero size mean there is no mini
    // stream.
    put_directory_entry(out, QStringLiteral("Root Entry"), EntryType::root, 1, end_of_chain, 0);
    put_directory_entry(out, QStringLiteral("Workbook"), EntryType::stream, no_entry, 0,
                        stream_size);
    put_directory_entry(out, QString(), EntryType::unused, no_entry, 0, 0);
    put_directory_entry(out, QString(), EntryType::unused, no_entry, 0, 0);
}

void put_fat(ByteBuffer& out, const Layout& layout) {
    // The pointer stays good only while the buffer does not grow, so nothing may be appended until
    // the table is filled.
    char* fat = out.grow(layout.fat_count * sector_size);
    std::uint32_t sector = 0;
    const auto put = [&](std::uint32_t value) { store_u32(fat + 4 * sector++, value); };
    // Each entry holds the number of the next sector. For 8 stream sectors, entries 0 to 6 hold 1
    // to 7, entry 7 ends the chain, 8 is the directory and 9 the FAT itself. At least one stream
    // sector is assumed.
    for (std::uint32_t s = 1; s < layout.stream_sectors; ++s) put(s);
    put(end_of_chain);  // last stream sector
    put(end_of_chain);  // the directory
    for (std::uint32_t s = 0; s < layout.fat_count; ++s) put(fat_sector);
    for (std::uint32_t s = 0; s < layout.difat_count; ++s) put(difat_sector);
    while (sector < layout.fat_count * entries_per_sector) put(free_sector);
}

// The FAT sector numbers past the 109 in the header, 127 per DIFAT sector, each sector ending
// with the number of the next.
void put_difat(ByteBuffer& out, const Layout& layout) {
    std::uint32_t fat = header_fat_entries;
    for (std::uint32_t d = 0; d < layout.difat_count; ++d) {
        for (std::uint32_t i = 0; i < entries_per_sector - 1; ++i, ++fat) {
            // With 110 FAT sectors the first slot holds the last of them, and the other 126 are
            // marked free.
            out.put_u32(fat < layout.fat_count ? layout.first_fat() + fat : free_sector);
        }
        const bool last = d + 1 == layout.difat_count;
        out.put_u32(last ? end_of_chain : layout.first_difat() + d + 1);
    }
}

void put_header(ByteBuffer& out, const Layout& layout) {
    // Writes over the reserved bytes without growing the buffer. The 109 numbers from 0x4C on end
    // exactly at byte 512, where the stream begins.
    char* h = out.at(0);
    static constexpr unsigned char signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::memcpy(h, signature, 8);
    std::memset(h + 8, 0, 16);  // class ID
    store_u16(h + 0x18, 0x003E);
    store_u16(h + 0x1A, 0x0003);
    store_u16(h + 0x1C, 0xFFFE);  // little-endian
    store_u16(h + 0x1E, 9);       // 512-byte sectors
    store_u16(h + 0x20, 6);       // 64-byte mini sectors
    std::memset(h + 0x22, 0, 6);
    store_u32(h + 0x28, 0);
    store_u32(h + 0x2C, layout.fat_count);
    store_u32(h + 0x30, layout.directory);
    store_u32(h + 0x34, 0);
    store_u32(h + 0x38, mini_stream_cutoff);
    store_u32(h + 0x3C, end_of_chain);  // no mini FAT
    store_u32(h + 0x40, 0);
    store_u32(h + 0x44, layout.difat_count > 0 ? layout.first_difat() : end_of_chain);
    store_u32(h + 0x48, layout.difat_count);
    for (std::uint32_t i = 0; i < header_fat_entries; ++i) {
        store_u32(h + 0x4C + 4 * i, i < layout.fat_count ? layout.first_fat() + i : free_sector);
    }
}

}  // namespace

void finish_compound_file(ByteBuffer& out) {
    const qsizetype stream_size = out.size() - compound_header_size;
    // Streams below the cutoff are looked up in the mini stream, hence the minimum. 5000 bytes
    // become 5120, or 10 sectors; 3000 become 4096.
    const qsizetype padded =
        std::max(mini_stream_cutoff, (stream_size + sector_size - 1) / sector_size * sector_size);
    out.put_zeros(padded - stream_size);
    const Layout layout = layout_for(static_cast<std::uint32_t>(padded / sector_size));
    // Sized once and exactly, so that the appends below do not double a buffer that may be very
    // large.
    out.reserve(compound_header_size + qsizetype{layout.total()} * sector_size);
    // The directory records the padded size, so the padding zeros count as part of the stream.
    put_directory(out, static_cast<std::uint32_t>(padded));
    put_fat(out, layout);
    put_difat(out, layout);
    put_header(out, layout);
}

}  // namespace inspection::xls
