/*
 * Encodes the records of a BIFF8 stream, each function appending one to a ByteBuffer. A record is
 * a type, a length and that many data bytes: put_header writes the length when it is known
 * beforehand, otherwise begin_record leaves it 0 and end_record patches it. No state is kept
 * between calls, so the caller sees to the order of the records, patches the sheet offsets and
 * keeps each record within max_record_data. Numbers are narrowed to the width of their field and
 * must fit it.
 */
#include "common/xls/biff_records.h"

#include <bit>

namespace inspection::xls::records {
namespace {

// Unscoped with a fixed underlying type, so that its values pass as std::uint16_t without a cast.
enum Type : std::uint16_t {
    bof = 0x0809,
    interface_hdr = 0x00E1,
    mms = 0x00C1,
    interface_end = 0x00E2,
    write_access = 0x005C,
    codepage = 0x0042,
    dsf = 0x0161,
    tabid = 0x013D,
    fngroup_count = 0x009C,
    window_protect = 0x0019,
    protect = 0x0012,
    password = 0x0013,
    prot4rev = 0x01AF,
    prot4rev_pass = 0x01BC,
    backup = 0x0040,
    hideobj = 0x008D,
    window1 = 0x003D,
    datemode = 0x0022,
    precision = 0x000E,
    refreshall = 0x01B7,
    bookbool = 0x00DA,
    font = 0x0031,
    xf = 0x00E0,
    style = 0x0293,
    palette = 0x0092,
    useselfs = 0x0160,
    boundsheet = 0x0085,
    country = 0x008C,
    eof = 0x000A,
    calcmode = 0x000D,
    calccount = 0x000C,
    refmode = 0x000F,
    iteration = 0x0011,
    delta = 0x0010,
    saverecalc = 0x005F,
    printheaders = 0x002A,
    printgridlines = 0x002B,
    gridset = 0x0082,
    guts = 0x0080,
    defaultrowheight = 0x0225,
    wsbool = 0x0081,
    defcolwidth = 0x0055,
    colinfo = 0x007D,
    dimensions = 0x0200,
    row = 0x0208,
    blank = 0x0201,
    number = 0x0203,
    mulblank = 0x00BE,
    window2 = 0x023E,
    mergedcells = 0x00E5,
};

constexpr std::uint16_t unicode_codepage = 1200;
constexpr std::uint16_t gb2312_charset = 0x86;

// The length counts the data alone, not these 4 bytes. A reader finds the next record by it, so it
// must equal exactly what the caller appends afterwards.
void put_header(ByteBuffer& out, std::uint16_t type, std::uint16_t length) {
    out.put_u16(type);
    out.put_u16(length);
}

void put_u16_record(ByteBuffer& out, std::uint16_t type, std::uint16_t value) {
    put_header(out, type, 2);
    out.put_u16(value);
}

// é (U+00E9) fits, 年 (U+5E74) does not. An empty text fits and is written as a flag of 0 with no
// characters.
bool fits_in_one_byte(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() > 0xFF) return false;
    }
    return true;
}

// The characters of a text after its length field: a flag byte, then one byte per character when
// every character fits in one, else UTF-16LE.
void put_string_body(ByteBuffer& out, const QString& text) {
    // One wide character widens the whole text: "A年" becomes 01 41 00 74 5E.
    if (fits_in_one_byte(text)) {
        out.put_u8(0);
        for (const QChar c : text) out.put_u8(static_cast<std::uint8_t>(c.unicode()));
    } else {
        out.put_u8(1);
        for (const QChar c : text) out.put_u16(c.unicode());
    }
}

// A text with a one-byte length (sheet and font names).
void put_short_string(ByteBuffer& out, const QString& text) {
    // The length counts UTF-16 units, not bytes, and one byte holds at most 255 of them.
    out.put_u8(static_cast<std::uint8_t>(text.size()));
    put_string_body(out, text);
}

// A text with a two-byte length.
void put_string(ByteBuffer& out, const QString& text) {
    out.put_u16(static_cast<std::uint16_t>(text.size()));
    put_string_body(out, text);
}

}  // namespace

// The returned position is what end_record needs; the record's data must be appended between the
// two calls with no other record in between.
qsizetype begin_record(ByteBuffer& out, std::uint16_t type) {
    const qsizetype start = out.size();
    put_header(out, type, 0);
    return start;
}

// The length field is 2 bytes into the record and leaves out the 4-byte header. A record begun at
// 100 in a buffer now 116 long gets 116 - 100 - 4 = 12, stored at 102.
void end_record(ByteBuffer& out, qsizetype start) {
    out.patch_u16(start + 2, static_cast<std::uint16_t>(out.size() - start - 4));
}

// Opens a substream, either the workbook's globals or one sheet; write_eof closes it. The data are
// four 2-byte and two 4-byte fields, 16 bytes.
void write_bof(ByteBuffer& out, SubstreamType type) {
    put_header(out, Type::bof, 16);
    out.put_u16(0x0600);  // BIFF8
    out.put_u16(static_cast<std::uint16_t>(type));
    out.put_u16(0x0DBB);      // build
    out.put_u16(0x07CC);      // year
    out.put_u32(0x00000009);  // written on Windows
    out.put_u32(0x00000006);  // lowest BIFF version that reads it
}

void write_interface_hdr(ByteBuffer& out) {
    put_u16_record(out, Type::interface_hdr, unicode_codepage);
}

void write_mms(ByteBuffer& out) { put_u16_record(out, Type::mms, 0); }

void write_interface_end(ByteBuffer& out) { put_header(out, Type::interface_end, 0); }

// Pads the data with spaces to 112 bytes. A user of 5 one-byte characters takes 2 + 1 + 5 = 8
// bytes, so 104 spaces follow; a text that fills the 112 by itself gets none.
void write_write_access(ByteBuffer& out, const QString& user) {
    const qsizetype start = begin_record(out, Type::write_access);
    put_string(out, user);
    while (out.size() - start - 4 < 112) out.put_u8(' ');
    end_record(out, start);
}

void write_codepage(ByteBuffer& out) { put_u16_record(out, Type::codepage, unicode_codepage); }

void write_dsf(ByteBuffer& out) { put_u16_record(out, Type::dsf, 0); }

// These are sheet identifiers counted from 1, so zero_based is not applied: three sheets give 6
// data bytes holding 1, 2, 3.
void write_tabid(ByteBuffer& out, int sheet_count) {
    put_header(out, Type::tabid, static_cast<std::uint16_t>(2 * sheet_count));
    for (int n = 1; n <= sheet_count; ++n) out.put_u16(static_cast<std::uint16_t>(n));
}

void write_fngroup_count(ByteBuffer& out) { put_u16_record(out, Type::fngroup_count, 14); }

// The records from here to write_prot4rev_pass hold 0: no protection and no password.
void write_window_protect(ByteBuffer& out) { put_u16_record(out, Type::window_protect, 0); }

void write_protect(ByteBuffer& out) { put_u16_record(out, Type::protect, 0); }

void write_password(ByteBuffer& out) { put_u16_record(out, Type::password, 0); }

void write_prot4rev(ByteBuffer& out) { put_u16_record(out, Type::prot4rev, 0); }

void write_prot4rev_pass(ByteBuffer& out) { put_u16_record(out, Type::prot4rev_pass, 0); }

void write_backup(ByteBuffer& out) { put_u16_record(out, Type::backup, 0); }

void write_hideobj(ByteBuffer& out) { put_u16_record(out, Type::hideobj, 0); }

// active_sheet should be the sheet for which write_window2 gets active as true, so that both
// records name the same one.
void write_window1(ByteBuffer& out, int active_sheet) {
    put_header(out, Type::window1, 18);
    out.put_u16(0);       // left
    out.put_u16(0);       // top
    out.put_u16(0x4000);  // width
    out.put_u16(0x2000);  // height
    out.put_u16(0x0038);  // scroll bars and sheet tabs shown
    out.put_u16(static_cast<std::uint16_t>(zero_based(active_sheet)));
    out.put_u16(0);       // first tab shown
    out.put_u16(1);       // tabs selected
    out.put_u16(0x0258);  // tab bar width, per mille
}

// 0 chooses the 1900 date system.
void write_datemode(ByteBuffer& out) { put_u16_record(out, Type::datemode, 0); }

// 1 calculates with full precision, not with the values as displayed.
void write_precision(ByteBuffer& out) { put_u16_record(out, Type::precision, 1); }

void write_refreshall(ByteBuffer& out) { put_u16_record(out, Type::refreshall, 0); }

void write_bookbool(ByteBuffer& out) { put_u16_record(out, Type::bookbool, 0); }

void write_font(ByteBuffer& out, const FontStyle& style, const QString& name) {
    // The name takes one or two bytes per character, so the length is known only at the end.
    const qsizetype start = begin_record(out, Type::font);
    // The field is in twips, twentieths of a point: 200 is 10 points.
    out.put_u16(style.height);
    // Not italic, struck out, outlined or shadowed; bit 0 repeats bold for readers of older
    // versions of the record.
    out.put_u16(style.bold ? 1 : 0);
    out.put_u16(style.colour);
    // The weight proper: 700 is bold, 400 normal.
    out.put_u16(style.bold ? 700 : 400);
    out.put_u16(0);  // no super- or subscript
    out.put_u8(0);   // no underline
    out.put_u8(0);   // font family: any
    out.put_u8(gb2312_charset);
    out.put_u8(0);
    put_short_string(out, name);
    end_record(out, start);
}

// Cells refer to an XF by its position among these records, so the order in which the XFs are
// written fixes their numbers.
void write_xf(ByteBuffer& out, std::uint16_t font_number, const CellStyle& cell, XfKind kind) {
    put_header(out, Type::xf, 20);
    out.put_u16(font_number);
    out.put_u16(0);  // number format General: texts stay texts
    // The parent fills the upper 12 bits, above the style flag 0x4 and the lock 0x1: 0xFFF0 + 0x4
    // + 0x1 = 0xFFF5 for a style, 0x0001 for a cell with parent 0.
    const bool style_xf = kind == XfKind::normal_style || kind == XfKind::style;
    // Locked; a style XF has no parent (0xFFF), a cell XF has the Normal style XF 0.
    out.put_u16(style_xf ? 0xFFF5 : 0x0001);
    // Horizontal alignment takes the low three bits and so must stay below 8. With alignment 2 and
    // wrapping the byte is 0x02 | 0x08 | 0x20 = 0x2A.
    const auto alignment = static_cast<std::uint8_t>(cell.alignment);
    out.put_u8(static_cast<std::uint8_t>(alignment | (cell.wrap ? 0x08 : 0) | 0x20));  // bottom
    out.put_u8(0);  // no rotation
    out.put_u8(0);  // no indent
    // Attributes this XF sets itself: for a style XF a set bit means "not part of the style".
    static constexpr std::uint8_t own_font_and_alignment = 0x18;
    // 0xF4 has each attribute bit set except 0x08, the font's, so the font remains part of the
    // style. In 0x18 the bits are 0x08 for the font and 0x10 for the alignment.
    static constexpr std::uint8_t style_leaves_all = 0xF4;
    // The 0 left for normal_style and default_cell means opposite things: the Normal style
    // includes all attributes, while the default cell sets none itself and takes them from its
    // style.
    const std::uint8_t used = kind == XfKind::style  ? style_leaves_all
                              : kind == XfKind::cell ? own_font_and_alignment
                                                     : 0;
    out.put_u8(used);
    out.put_u32(0);       // no borders
    out.put_u32(0);       // no fill
    // Two 7-bit colour numbers in one field: 0x40 | (0x41 << 7) = 0x20C0.
    out.put_u16(0x20C0);  // pattern colours: window text and window background
}

void write_style(ByteBuffer& out) {
    put_header(out, Type::style, 4);
    out.put_u16(0x8000);  // built-in style of XF 0
    out.put_u8(0);        // Normal
    out.put_u8(0xFF);
}

// Colours are referred to by their position in the palette, so their order matters. Each takes 4
// bytes, the last unused, after a 2-byte count: 56 colours make 226 bytes.
void write_palette(ByteBuffer& out, std::span<const Rgb> colours) {
    put_header(out, Type::palette, static_cast<std::uint16_t>(2 + 4 * colours.size()));
    out.put_u16(static_cast<std::uint16_t>(colours.size()));
    for (const Rgb& c : colours) {
        out.put_u8(c.red);
        out.put_u8(c.green);
        out.put_u8(c.blue);
        out.put_u8(0);
    }
}

void write_useselfs(ByteBuffer& out) { put_u16_record(out, Type::useselfs, 0); }

qsizetype write_boundsheet(ByteBuffer& out, const QString& name) {
    const qsizetype start = begin_record(out, Type::boundsheet);
    // The sheet's substream comes after the globals, so its offset is not known yet and four zero
    // bytes hold the place. The position is an index, not a pointer, and stays right while the
    // buffer grows.
    const qsizetype offset_at = out.size();
    out.put_u32(0);
    out.put_u8(0);  // visible
    out.put_u8(0);  // worksheet
    put_short_string(out, name);
    end_record(out, start);
    return offset_at;
}

void write_country(ByteBuffer& out) {
    put_header(out, Type::country, 4);
    // Country codes follow the telephone prefixes: first the program's language, then the system's
    // regional setting.
    out.put_u16(86);  // China
    out.put_u16(86);
}

void write_eof(ByteBuffer& out) { put_header(out, Type::eof, 0); }

// 1 recalculates automatically.
void write_calcmode(ByteBuffer& out) { put_u16_record(out, Type::calcmode, 1); }

void write_calccount(ByteBuffer& out) { put_u16_record(out, Type::calccount, 100); }

// 1 shows references in the A1 style, not R1C1.
void write_refmode(ByteBuffer& out) { put_u16_record(out, Type::refmode, 1); }

// Iteration is off, so the count of 100 and the delta of 0.001 have no effect until it is turned
// on.
void write_iteration(ByteBuffer& out) { put_u16_record(out, Type::iteration, 0); }

void write_delta(ByteBuffer& out) {
    put_header(out, Type::delta, 8);
    const auto bits = std::bit_cast<std::uint64_t>(0.001);
    // Low half first, which gives the same 8 bytes as one little-endian 64-bit field.
    out.put_u32(static_cast<std::uint32_t>(bits));
    out.put_u32(static_cast<std::uint32_t>(bits >> 32));
}

void write_saverecalc(ByteBuffer& out) { put_u16_record(out, Type::saverecalc, 1); }

void write_printheaders(ByteBuffer& out) { put_u16_record(out, Type::printheaders, 0); }

void write_printgridlines(ByteBuffer& out) { put_u16_record(out, Type::printgridlines, 0); }

void write_gridset(ByteBuffer& out) { put_u16_record(out, Type::gridset, 1); }

// All zero: no room is kept for outline symbols, as no rows or columns are grouped.
void write_guts(ByteBuffer& out) {
    put_header(out, Type::guts, 8);
    out.put_zeros(8);
}

void write_defaultrowheight(ByteBuffer& out, std::uint16_t twips) {
    put_header(out, Type::defaultrowheight, 4);
    out.put_u16(0);
    out.put_u16(twips);
}

void write_wsbool(ByteBuffer& out) { put_u16_record(out, Type::wsbool, 0x04C1); }

void write_defcolwidth(ByteBuffer& out) { put_u16_record(out, Type::defcolwidth, 8); }

// One record covers all columns from first to last, both included. The width is in 1/256 of a
// character, so 10 characters are 2560; the XF applies to cells that have no record of their own.
void write_colinfo(ByteBuffer& out, int first_column, int last_column, std::uint16_t width) {
    put_header(out, Type::colinfo, 12);
    out.put_u16(static_cast<std::uint16_t>(zero_based(first_column)));
    out.put_u16(static_cast<std::uint16_t>(zero_based(last_column)));
    out.put_u16(width);
    out.put_u16(CellFormats::default_xf);
    out.put_u16(0x0002);  // width set on purpose
    out.put_u16(0);
}

void write_dimensions(ByteBuffer& out, int first_row, int last_row, int first_column,
                      int last_column) {
    // Rows 1 to 10 and columns 1 to 3 are stored as 0, 10, 0, 3. An empty area given as 1 to 0 is
    // stored as 0, 0, so start and end coincide.
    put_header(out, Type::dimensions, 14);
    // The last row and column are stored one past the end.
    out.put_u32(static_cast<std::uint32_t>(zero_based(first_row)));
    out.put_u32(static_cast<std::uint32_t>(zero_based(last_row) + 1));
    out.put_u16(static_cast<std::uint16_t>(zero_based(first_column)));
    out.put_u16(static_cast<std::uint16_t>(zero_based(last_column) + 1));
    out.put_u16(0);
}

void write_row(ByteBuffer& out, int row_number, int first_column, int last_column,
               std::uint16_t height, bool custom) {
    // Takes the 4 header and 16 data bytes at once and stores each field at its fixed offset;
    // together the fields must cover all 20. For a default XF of 15 and a custom height the last
    // one is 0x000F0140.
    char* at = out.grow(20);
    store_u16(at, Type::row);
    store_u16(at + 2, 16);
    store_u16(at + 4, static_cast<std::uint16_t>(zero_based(row_number)));
    store_u16(at + 6, static_cast<std::uint16_t>(zero_based(first_column)));
    // The last column is stored one past the end.
    store_u16(at + 8, static_cast<std::uint16_t>(zero_based(last_column) + 1));
    store_u16(at + 10, height);
    store_u32(at + 12, 0);
    // Bit 8 is always set; bit 6 marks a height set on purpose; bits 16-27 the default XF.
    store_u32(at + 16,
              0x0100 | (custom ? 0x0040 : 0) | (std::uint32_t{CellFormats::default_xf} << 16));
}

// An empty cell needs a record only to carry its format; write_mulblank does the same for a run of
// neighbours in one row.
void write_blank(ByteBuffer& out, int row_number, int column, std::uint16_t xf_index) {
    put_header(out, Type::blank, 6);
    out.put_u16(static_cast<std::uint16_t>(zero_based(row_number)));
    out.put_u16(static_cast<std::uint16_t>(zero_based(column)));
    out.put_u16(xf_index);
}

void write_number(ByteBuffer& out, int row_number, int column, std::uint16_t xf_index,
                  double value) {
    put_header(out, Type::number, 14);
    out.put_u16(static_cast<std::uint16_t>(zero_based(row_number)));
    out.put_u16(static_cast<std::uint16_t>(zero_based(column)));
    out.put_u16(xf_index);
    // An IEEE 754 double, little-endian like every field of the file.
    const auto bits = std::bit_cast<std::uint64_t>(value);
    // The low half goes first: 1.0, whose bits are 0x3FF0000000000000, is stored as 00 00 00 00 00
    // 00 F0 3F.
    out.put_u32(static_cast<std::uint32_t>(bits & 0xFFFFFFFF));
    out.put_u32(static_cast<std::uint32_t>(bits >> 32));
}

void write_mulblank(ByteBuffer& out, int row_number, int first_column,
                    std::span<const std::uint16_t> xfs) {
    put_header(out, Type::mulblank, static_cast<std::uint16_t>(6 + 2 * xfs.size()));
    // Included in the run, unlike the one-past-the-end column of write_row and write_dimensions.
    // Four XFs from column 3 end at column 6, stored as 2 and 5, with 6 + 2 * 4 = 14 data bytes.
    // xfs must hold at least one entry, or the last column falls before the first.
    const int last_column = first_column + static_cast<int>(xfs.size()) - 1;
    out.put_u16(static_cast<std::uint16_t>(zero_based(row_number)));
    out.put_u16(static_cast<std::uint16_t>(zero_based(first_column)));
    for (const std::uint16_t x : xfs) out.put_u16(x);
    out.put_u16(static_cast<std::uint16_t>(zero_based(last_column)));
}

void write_window2(ByteBuffer& out, bool active) {
    put_header(out, Type::window2, 18);
    // Grid, headers, zeros, automatic grid colour, outline symbols; the active sheet is also
    // selected and shown.
    out.put_u16(active ? 0x06B6 : 0x00B6);
    out.put_u16(0);     // top row
    out.put_u16(0);     // left column
    out.put_u16(0x40);  // grid colour: window text
    out.put_u16(0);
    out.put_u16(0);  // zoom in page break preview: default
    out.put_u16(0);  // zoom in normal view: default
    out.put_u32(0);
}

void write_mergedcells(ByteBuffer& out, std::span<const CellRange> ranges) {
    // The full 1026 ranges take 2 + 8 * 1026 = 8210 bytes, within max_record_data; more must be
    // split over several records by the caller.
    put_header(out, Type::mergedcells, static_cast<std::uint16_t>(2 + 8 * ranges.size()));
    out.put_u16(static_cast<std::uint16_t>(ranges.size()));
    for (const CellRange& r : ranges) {
        // Both rows come before both columns, and the last ones are included: rows 1 to 2 of
        // columns 1 to 3 are stored as 0, 1, 0, 2.
        out.put_u16(static_cast<std::uint16_t>(zero_based(r.first_row)));
        out.put_u16(static_cast<std::uint16_t>(zero_based(r.last_row)));
        out.put_u16(static_cast<std::uint16_t>(zero_based(r.first_column)));
        out.put_u16(static_cast<std::uint16_t>(zero_based(r.last_column)));
    }
}

}  // namespace inspection::xls::records
