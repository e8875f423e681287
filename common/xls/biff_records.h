#pragma once

#include "common/xls/byte_buffer.h"
#include "common/xls/cell_address.h"
#include "common/xls/cell_formats.h"

#include <QString>
#include <cstdint>
#include <span>

// One function per BIFF8 record: each appends the record, its 4-byte header included. Sheets,
// rows and columns come in counted from 1, as everywhere in the workbook; each writer turns them
// into the file's numbers with zero_based.
namespace inspection::xls::records {

// The file counts sheets, rows and columns from 0.
constexpr int zero_based(int number) { return number - 1; }

// The most data bytes one record holds; longer data goes on in CONTINUE records.
inline constexpr qsizetype max_record_data = 8224;
// The most ranges one MERGEDCELLS record holds.
inline constexpr qsizetype max_merged_ranges_per_record = 1026;

enum class SubstreamType : std::uint16_t { workbook_globals = 0x0005, worksheet = 0x0010 };

// Starts a record of unknown length; end_record fills in the length.
qsizetype begin_record(ByteBuffer& out, std::uint16_t type);
void end_record(ByteBuffer& out, qsizetype start);

// Workbook globals, in the order they are written.
void write_bof(ByteBuffer& out, SubstreamType type);
void write_interface_hdr(ByteBuffer& out);
void write_mms(ByteBuffer& out);
void write_interface_end(ByteBuffer& out);
void write_write_access(ByteBuffer& out, const QString& user);
void write_codepage(ByteBuffer& out);
void write_dsf(ByteBuffer& out);
void write_tabid(ByteBuffer& out, int sheet_count);
void write_fngroup_count(ByteBuffer& out);
void write_window_protect(ByteBuffer& out);
void write_protect(ByteBuffer& out);
void write_password(ByteBuffer& out);
void write_prot4rev(ByteBuffer& out);
void write_prot4rev_pass(ByteBuffer& out);
void write_backup(ByteBuffer& out);
void write_hideobj(ByteBuffer& out);
void write_window1(ByteBuffer& out, int active_sheet);
void write_datemode(ByteBuffer& out);
void write_precision(ByteBuffer& out);
void write_refreshall(ByteBuffer& out);
void write_bookbool(ByteBuffer& out);
void write_font(ByteBuffer& out, const FontStyle& font, const QString& name);
// normal_style: XF 0; style: the other style XFs; default_cell: XF 15, all from its style;
// cell: a cell XF with its own font and alignment.
enum class XfKind { normal_style, style, default_cell, cell };
void write_xf(ByteBuffer& out, std::uint16_t font_number, const CellStyle& style, XfKind kind);
void write_style(ByteBuffer& out);
void write_palette(ByteBuffer& out, std::span<const Rgb> colours);
void write_useselfs(ByteBuffer& out);
// Returns where the sheet's stream offset goes, to be filled in once the sheet is written.
qsizetype write_boundsheet(ByteBuffer& out, const QString& name);
void write_country(ByteBuffer& out);
void write_eof(ByteBuffer& out);

// Worksheet, in the order they are written.
void write_calcmode(ByteBuffer& out);
void write_calccount(ByteBuffer& out);
void write_refmode(ByteBuffer& out);
void write_iteration(ByteBuffer& out);
void write_delta(ByteBuffer& out);
void write_saverecalc(ByteBuffer& out);
void write_printheaders(ByteBuffer& out);
void write_printgridlines(ByteBuffer& out);
void write_gridset(ByteBuffer& out);
void write_guts(ByteBuffer& out);
void write_defaultrowheight(ByteBuffer& out, std::uint16_t twips);
void write_wsbool(ByteBuffer& out);
void write_defcolwidth(ByteBuffer& out);
void write_colinfo(ByteBuffer& out, int first_column, int last_column, std::uint16_t width);
// The used area; no rows or no columns are given as a last one less than the first.
void write_dimensions(ByteBuffer& out, int first_row, int last_row, int first_column,
                      int last_column);
// The row's cells span first_column to last_column (a row without cells: last one less than
// first); height: twips; custom marks a height set on purpose rather than the default one.
void write_row(ByteBuffer& out, int row, int first_column, int last_column, std::uint16_t height,
               bool custom);
void write_blank(ByteBuffer& out, int row, int column, std::uint16_t xf);
void write_mulblank(ByteBuffer& out, int row, int first_column, std::span<const std::uint16_t> xfs);
// A cell holding a number.
void write_number(ByteBuffer& out, int row, int column, std::uint16_t xf, double value);
void write_window2(ByteBuffer& out, bool active);
// At most max_merged_ranges_per_record ranges.
void write_mergedcells(ByteBuffer& out, std::span<const CellRange> ranges);

// A cell holding shared string string_index; the hottest record, so it is inline.
inline void write_labelsst(ByteBuffer& out, int row, int column, std::uint16_t xf,
                           std::uint32_t string_index) {
    char* at = out.grow(14);
    store_u16(at, 0x00FD);
    store_u16(at + 2, 10);
    store_u16(at + 4, static_cast<std::uint16_t>(zero_based(row)));
    store_u16(at + 6, static_cast<std::uint16_t>(zero_based(column)));
    store_u16(at + 8, xf);
    store_u32(at + 10, string_index);
}

}  // namespace inspection::xls::records
