/*
 * Keeps a sheet's cells in one vector per row, sorted by column, and writes them as a BIFF8
 * worksheet substream. A cell's string field holds a ticket of the shared string table or, when
 * is_number is set, an index into numbers_; no_string marks a cell with a format but no value.
 * Text changes go through set_cell_string, which drops a cell left with neither value nor format.
 * Writing reads this state only, and needs the string table settled beforehand so that tickets can
 * be turned into file indices.
 */
#include "common/xls/worksheet.h"

#include "common/xls/biff_records.h"

#include <algorithm>
#include <utility>

namespace inspection::xls {
namespace {

// Rows go out in blocks: the ROW records of up to 32 rows, then their cells.
constexpr int rows_per_block = 32;

// The text a cell keeps: at most max_text_length UTF-16 units, never half a surrogate pair.
QStringView kept_text(QStringView text) {
    // A text of 32768 units is cut to 32767, or to 32766 when unit 32767 is the first half of a
    // surrogate pair.
    if (text.size() <= max_text_length) return text;
    const bool splits_pair = text[max_text_length - 1].isHighSurrogate();
    return text.left(splits_pair ? max_text_length - 1 : max_text_length);
}

}  // namespace

// Only pointers to the two tables are kept, so they must outlive the sheet.
Worksheet::Worksheet(QString name, SharedStrings& strings, CellFormats& formats)
    : name_(std::move(name)), strings_(&strings), formats_(&formats) {
    // -1 stands for a width never set; 0 cannot, being a width a caller may ask for.
    column_widths_.fill(-1);
}

// Creates the rows up to this one when they are missing, which may move the others: a Row
// reference taken earlier must not be used afterwards. row has to be at least 1.
Worksheet::Row& Worksheet::row_at(int row) {
    if (row > static_cast<int>(rows_.size())) rows_.resize(static_cast<std::size_t>(row));
    return rows_[static_cast<std::size_t>(row - 1)];
}

// Binary search, which relies on the cells being sorted by column. Null when the row or the cell
// was never made; the pointer holds only until a cell of that row is added or removed.
const Worksheet::Cell* Worksheet::find_cell(int row, int column) const {
    if (row < 1 || row > static_cast<int>(rows_.size())) return nullptr;
    const std::vector<Cell>& cells = rows_[static_cast<std::size_t>(row - 1)].cells;
    const auto found = std::lower_bound(cells.begin(), cells.end(), column,
                                        [](const Cell& c, int col) { return c.column < col; });
    return found != cells.end() && found->column == column ? &*found : nullptr;
}

Worksheet::Cell* Worksheet::find_cell(int row, int column) {
    // Casting const away is allowed here because this overload is called on a sheet that is not
    // const itself.
    return const_cast<Cell*>(std::as_const(*this).find_cell(row, column));
}

// Finds the cell or makes an empty one with the default format, keeping the row sorted and free of
// duplicate columns. The reference ends with the next insertion or removal in the row.
Worksheet::Cell& Worksheet::cell_at(int row, int column) {
    std::vector<Cell>& cells = row_at(row).cells;
    // Rows of a sheet tend to be alike: a new row gets room for as many cells as the widest.
    if (cells.capacity() == 0) cells.reserve(widest_row_);
    const auto col = static_cast<std::uint16_t>(column);
    // Filling a row from left to right ends here, with neither a search nor a shift of later
    // cells.
    if (cells.empty() || cells.back().column < col) {
        Cell& added = cells.emplace_back(Cell{col, false, CellFormats::default_xf, no_string});
        widest_row_ = std::max(widest_row_, cells.size());
        return added;
    }
    const auto found =
        std::lower_bound(cells.begin(), cells.end(), col,
                         [](const Cell& c, std::uint16_t k) { return c.column < k; });
    if (found != cells.end() && found->column == col) return *found;
    Cell& inserted = *cells.insert(found, Cell{col, false, CellFormats::default_xf, no_string});
    widest_row_ = std::max(widest_row_, cells.size());
    return inserted;
}

// Gives the cell a text's ticket, or with no_string takes its value away. Taking away never
// creates a cell, and it keeps one whose format differs from the default, since that format must
// still reach the file.
void Worksheet::set_cell_string(int row, int column, std::uint32_t string) {
    if (string != no_string) {
        Cell& cell = cell_at(row, column);
        cell.string = string;
        // Without this the ticket would be read as an index into numbers_.
        cell.is_number = false;
        return;
    }
    Cell* cell = find_cell(row, column);
    if (cell == nullptr) return;
    cell->string = no_string;
    cell->is_number = false;
    if (cell->xf == CellFormats::default_xf) {
        std::vector<Cell>& cells = rows_[static_cast<std::size_t>(row - 1)].cells;
        // The pointer is turned into a position first; after the erase it no longer refers to this
        // cell.
        cells.erase(cells.begin() + (cell - cells.data()));
    }
}

bool Worksheet::write(int row, int column, QStringView text) {
    if (row < 1 || row > max_rows || column < 1 || column > max_columns) return false;
    if (strings_->full()) return false;
    const QStringView kept = kept_text(text);
    // An empty text takes no ticket and clears the cell.
    set_cell_string(row, column, kept.isEmpty() ? no_string : strings_->add(kept));
    return true;
}

bool Worksheet::write_number(int row, int column, double value) {
    if (row < 1 || row > max_rows || column < 1 || column > max_columns) return false;
    Cell& cell = cell_at(row, column);
    // A cell that already holds a number keeps its place in numbers_, so rewriting it does not
    // make the array grow.
    if (cell.is_number) {
        numbers_[cell.string] = value;
        return true;
    }
    // Indices stay below no_string, so a number cell can never pass for one without a value; the
    // tests of string against no_string elsewhere depend on it.
    if (numbers_.size() >= no_string) return false;
    cell.string = static_cast<std::uint32_t>(numbers_.size());
    cell.is_number = true;
    numbers_.push_back(value);
    return true;
}

bool Worksheet::hidden_by_merge(int row, int column) const {
    // Rows outside the span of all merged ranges are settled without going through the list, which
    // matters because write_range asks for every cell.
    if (row < merged_first_row_ || row > merged_last_row_) return false;
    return std::any_of(merges_.begin(), merges_.end(), [&](const CellRange& m) {
        // The top left cell of a merged range is the one that shows: with B2:C3 merged, B2 is not
        // hidden, while C2, B3 and C3 are.
        return m.contains(row, column) && (row != m.first_row || column != m.first_column);
    });
}

bool Worksheet::write_range(const CellRange& range, QStringView text) {
    if (!within_sheet(range) || strings_->full()) return false;
    const QStringView kept = kept_text(text);
    // Added once for the whole range: its cells share one ticket, so a large range uses up no more
    // tickets than a single cell.
    const std::uint32_t string = kept.isEmpty() ? no_string : strings_->add(kept);
    for (int r = range.first_row; r <= range.last_row; ++r) {
        for (int c = range.first_column; c <= range.last_column; ++c) {
            if (!hidden_by_merge(r, c)) set_cell_string(r, c, string);
        }
    }
    return true;
}

bool Worksheet::merge(const CellRange& range) {
    if (!within_sheet(range)) return false;
    // Nothing to merge, so it succeeds without being recorded.
    if (range.is_single_cell()) return true;
    for (const CellRange& m : merges_) {
        // Tested before the overlap, since a range overlaps itself: merging the same range again
        // succeeds and changes nothing.
        if (m == range) return true;
        if (m.overlaps(range)) return false;
    }
    // The list and the row span must be up to date before the loop below, because hidden_by_merge
    // reads both.
    merges_.push_back(range);
    merged_first_row_ = std::min(merged_first_row_, range.first_row);
    merged_last_row_ = std::max(merged_last_row_, range.last_row);
    for (int r = range.first_row; r <= range.last_row; ++r) {
        for (int c = range.first_column; c <= range.last_column; ++c) {
            // Hidden cells lose their value but keep their format; the top left cell keeps both.
            if (hidden_by_merge(r, c)) set_cell_string(r, c, no_string);
        }
    }
    return true;
}

bool Worksheet::restyle(const CellRange& range, const StyleChange& change) {
    if (!within_sheet(range)) return false;
    // New XF of each old XF met in the range; found before anything changes, so that a change
    // the workbook has no room for leaves the sheet as it was.
    std::vector<std::pair<std::uint16_t, std::uint16_t>> new_xf;
    // Remembers each XF already translated, so a range of many cells in few formats asks the
    // format table once per format. A linear search will do for so short a list.
    const auto translate = [&](std::uint16_t xf) -> std::optional<std::uint16_t> {
        for (const auto& [from, to] : new_xf) {
            if (from == xf) return to;
        }
        const std::optional<std::uint16_t> to =
            formats_->xf_for(change.applied_to(formats_->style(xf)));
        if (to) new_xf.emplace_back(xf, *to);
        return to;
    };
    for (int r = range.first_row; r <= range.last_row; ++r) {
        for (int c = range.first_column; c <= range.last_column; ++c) {
            const Cell* cell = find_cell(r, c);
            // A missing cell counts as one with the default format, because it gets the new format
            // too.
            if (!translate(cell ? cell->xf : CellFormats::default_xf)) return false;
        }
    }
    for (int r = range.first_row; r <= range.last_row; ++r) {
        for (int c = range.first_column; c <= range.last_column; ++c) {
            Cell* cell = find_cell(r, c);
            // Cannot be empty: the first pass has translated this XF already, and each cell is
            // changed only when its own turn comes.
            const std::uint16_t xf = *translate(cell ? cell->xf : CellFormats::default_xf);
            if (cell != nullptr) {
                cell->xf = xf;
                // Back at the default format and without a value, the cell has nothing left to
                // store; set_cell_string removes it, and the pointer is not used after that.
                if (xf == CellFormats::default_xf && cell->string == no_string) {
                    set_cell_string(r, c, no_string);
                }
            } else if (xf != CellFormats::default_xf) {
                // A cell is made only to carry a format, so a change that results in the default
                // format adds none.
                cell_at(r, c).xf = xf;
            }
        }
    }
    return true;
}

bool Worksheet::set_column_width(const CellRange& range, std::uint16_t width) {
    if (!within_sheet(range)) return false;
    for (int c = range.first_column; c <= range.last_column; ++c) column_widths_[c - 1] = width;
    return true;
}

bool Worksheet::set_row_height(const CellRange& range, std::uint16_t twips) {
    if (!within_sheet(range)) return false;
    for (int r = range.first_row; r <= range.last_row; ++r) {
        // Makes the row even when it has no cells; custom_height then causes it to be written all
        // the same.
        Row& row = row_at(r);
        row.height = twips;
        row.custom_height = true;
    }
    return true;
}

QString Worksheet::text(int row, int column) const {
    const Cell* cell = find_cell(row, column);
    // A number's string field is an index into numbers_ and must not be looked up as a ticket.
    if (cell == nullptr || cell->string == no_string || cell->is_number) return {};
    // index_of may first have to finish pending lookups, so reading a text can change the shared
    // table although this method is const.
    return strings_->text(strings_->index_of(cell->string)).toString();
}

std::optional<double> Worksheet::number(int row, int column) const {
    const Cell* cell = find_cell(row, column);
    if (cell == nullptr || !cell->is_number) return std::nullopt;
    return numbers_[cell->string];
}

CellStyle Worksheet::style(int row, int column) const {
    const Cell* cell = find_cell(row, column);
    return formats_->style(cell ? cell->xf : CellFormats::default_xf);
}

std::optional<std::uint16_t> Worksheet::column_width(int column) const {
    if (column < 1 || column > max_columns || column_widths_[column - 1] < 0) return std::nullopt;
    return static_cast<std::uint16_t>(column_widths_[column - 1]);
}

std::optional<std::uint16_t> Worksheet::row_height(int row) const {
    if (row < 1 || row > static_cast<int>(rows_.size()) || !rows_[row - 1].custom_height) {
        return std::nullopt;
    }
    return rows_[row - 1].height;
}

std::uint32_t Worksheet::mark_shown_strings(const PodVector<std::uint32_t>& table_index,
                                            std::vector<std::uint8_t>& shown) const {
    std::uint32_t references = 0;
    for (const Row& row : rows_) {
        for (const Cell& cell : row.cells) {
            if (cell.string == no_string || cell.is_number) continue;
            // Two steps: the cell's ticket gives the table index, and that index selects the mark.
            // Equal texts written separately have different tickets but meet in one mark.
            shown[table_index[cell.string]] = 1;
            ++references;
        }
    }
    return references;
}

qsizetype Worksheet::estimated_size() const {
    // A NUMBER record is 4 bytes longer than a LABELSST.
    qsizetype size = 1024 + 8 * static_cast<qsizetype>(merges_.size()) +
                     4 * static_cast<qsizetype>(numbers_.size());
    // 20 bytes are a ROW record and 14 a LABELSST, headers included.
    for (const Row& row : rows_) size += 20 + 14 * static_cast<qsizetype>(row.cells.size());
    return size;
}

// The substream has a fixed order: dimensions come before the cells they describe, the window
// settings and merged ranges after them.
void Worksheet::write_records(ByteBuffer& out, const FileStringIndex& strings, bool active) const {
    records::write_bof(out, records::SubstreamType::worksheet);
    write_header_records(out);
    write_column_widths(out);
    write_dimensions(out);
    write_cell_table(out, strings);
    records::write_window2(out, active);
    write_merged_ranges(out);
    records::write_eof(out);
}

void Worksheet::write_header_records(ByteBuffer& out) const {
    records::write_calcmode(out);
    records::write_calccount(out);
    records::write_refmode(out);
    records::write_iteration(out);
    records::write_delta(out);
    records::write_saverecalc(out);
    records::write_printheaders(out);
    records::write_printgridlines(out);
    records::write_gridset(out);
    records::write_guts(out);
    records::write_defaultrowheight(out, default_row_height);
    records::write_wsbool(out);
    records::write_defcolwidth(out);
}

void Worksheet::write_column_widths(ByteBuffer& out) const {
    // One COLINFO per run of adjacent columns of equal width.
    for (int first = 1; first <= max_columns;) {
        // The array counts from 0, so column_widths_[last] below is the column after last. With A
        // and B at 2560 and C unset, the first run is columns 1 to 2; the unset run that follows
        // writes nothing.
        const std::int32_t width = column_widths_[first - 1];
        int last = first;
        while (last < max_columns && column_widths_[last] == width) ++last;
        if (width >= 0) {
            records::write_colinfo(out, first, last, static_cast<std::uint16_t>(width));
        }
        first = last + 1;
    }
}

void Worksheet::write_dimensions(ByteBuffer& out) const {
    int first_row = 0;
    int last_row = 0;
    int first_column = max_columns + 1;
    int last_column = 0;
    for (int r = 1; r <= static_cast<int>(rows_.size()); ++r) {
        const Row& row = rows_[r - 1];
        // Rows that were made only because a later row needed them do not count, and
        // write_cell_table leaves out the same ones.
        if (row.cells.empty() && !row.custom_height) continue;
        if (first_row == 0) first_row = r;
        last_row = r;
        if (row.cells.empty()) continue;
        // The cells are sorted, so the first and the last give the row's extent. Formatted cells
        // without a value count as well.
        first_column = std::min<int>(first_column, row.cells.front().column);
        last_column = std::max<int>(last_column, row.cells.back().column);
    }
    // An empty sheet has no rows, and rows given only a height have no columns: 1 to 0.
    if (first_row == 0) first_row = 1;
    if (last_column == 0) first_column = 1;
    records::write_dimensions(out, first_row, last_row, first_column, last_column);
}

void Worksheet::write_cell_table(ByteBuffer& out, const FileStringIndex& strings) const {
    const int row_count = static_cast<int>(rows_.size());
    // With 40 rows the blocks are rows 1 to 32 and 33 to 40.
    for (int block = 1; block <= row_count; block += rows_per_block) {
        const int block_end = std::min(block + rows_per_block - 1, row_count);
        for (int r = block; r <= block_end; ++r) {
            const Row& row = rows_[r - 1];
            if (row.cells.empty() && !row.custom_height) continue;
            // A row without cells spans columns 1 to 0.
            const int first = row.cells.empty() ? 1 : row.cells.front().column;
            const int last = row.cells.empty() ? 0 : row.cells.back().column;
            records::write_row(out, r, first, last, row.height, row.custom_height);
        }
        // A second pass, since the cells follow the ROW records of the whole block; rows without
        // cells add nothing.
        for (int r = block; r <= block_end; ++r) write_row_cells(out, r, strings);
    }
}

void Worksheet::write_row_cells(ByteBuffer& out, int row, const FileStringIndex& strings) const {
    const std::vector<Cell>& cells = rows_[row - 1].cells;
    // Large enough for any run, since a row has at most one cell per column. Only the first n
    // entries are set and read.
    std::array<std::uint16_t, max_columns> blank_xfs;
    for (std::size_t i = 0; i < cells.size();) {
        const Cell& cell = cells[i];
        if (cell.is_number) {
            records::write_number(out, row, cell.column, cell.xf, numbers_[cell.string]);
            ++i;
            continue;
        }
        if (cell.string != no_string) {
            // Calling strings turns the ticket into the string's index in the file.
            records::write_labelsst(out, row, cell.column, cell.xf, strings(cell.string));
            ++i;
            continue;
        }
        // A run of formatted cells without text in adjacent columns.
        std::size_t n = 0;
        // Stops at a gap, a text or a number. Blanks in B, C and E give one record for B to C and
        // another for E. The current cell passes at once, so n is at least 1 and the outer loop
        // moves on.
        while (i + n < cells.size() && cells[i + n].string == no_string &&
               cells[i + n].column == cell.column + n) {
            blank_xfs[n] = cells[i + n].xf;
            ++n;
        }
        // MULBLANK is kept for runs of two or more; a single cell gets the plain BLANK record.
        if (n == 1) {
            records::write_blank(out, row, cell.column, cell.xf);
        } else {
            records::write_mulblank(out, row, cell.column, std::span(blank_xfs.data(), n));
        }
        i += n;
    }
}

void Worksheet::write_merged_ranges(ByteBuffer& out) const {
    const std::span<const CellRange> all(merges_);
    // One record has room for a limited number of ranges, so a long list is spread over several; a
    // sheet without merged ranges gets none.
    for (std::size_t at = 0; at < all.size(); at += records::max_merged_ranges_per_record) {
        const std::size_t n =
            std::min<std::size_t>(records::max_merged_ranges_per_record, all.size() - at);
        records::write_mergedcells(out, all.subspan(at, n));
    }
}

}  // namespace inspection::xls
