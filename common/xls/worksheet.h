#pragma once

#include "common/xls/byte_buffer.h"
#include "common/xls/cell_address.h"
#include "common/xls/cell_formats.h"
#include "common/xls/shared_strings.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace inspection::xls {

// How a cell's string ticket becomes the index of its text in the file's string table.
struct FileStringIndex {
    const PodVector<std::uint32_t>& table_index;   // of each ticket
    const std::vector<std::uint32_t>& file_index;  // of each table index; empty: the same

    std::uint32_t operator()(std::uint32_t ticket) const {
        const std::uint32_t index = table_index[ticket];
        return file_index.empty() ? index : file_index[index];
    }
};

// One sheet: text and number cells with their formats, merged ranges, column widths and row
// heights. A text is kept exactly as written. Rows and columns count from 1, as in the
// spreadsheet's own A1 addresses; an operation on a position off the sheet is refused (false) and
// changes nothing, and so is a write once the workbook has taken 4,294,967,294 texts.
class Worksheet {
public:
    // Height of a row whose height was never set, in twips.
    static constexpr std::uint16_t default_row_height = 285;

    Worksheet(QString name, SharedStrings& strings, CellFormats& formats);

    const QString& name() const { return name_; }
    void set_name(QString name) { name_ = std::move(name); }

    // Writes a text into one cell, cut to max_text_length UTF-16 units (one fewer where the cut
    // would split a surrogate pair); the empty text leaves the cell without a value. A cell keeps
    // its format when its text changes.
    bool write(int row, int column, QStringView text);
    // Writes a number into one cell, in place of any text it held; a spreadsheet can compute
    // with it. A cell keeps its format when its value changes.
    bool write_number(int row, int column, double value);
    // Writes the text into every cell of the range except those hidden under a merged range.
    bool write_range(const CellRange& range, QStringView text);
    // Shows the range as one cell, keeping only its top-left cell's text; false when it would
    // overlap another merged range. Merging a single cell or a merged range again changes nothing.
    bool merge(const CellRange& range);
    // Changes the format of every cell of the range; false when the workbook has no room for
    // another format, with nothing changed.
    bool restyle(const CellRange& range, const StyleChange& change);
    // Width in 1/256 of a character, for every column of the range.
    bool set_column_width(const CellRange& range, std::uint16_t width);
    // Height in twips, for every row of the range.
    bool set_row_height(const CellRange& range, std::uint16_t twips);

    // The cell's text; empty for a number cell.
    QString text(int row, int column) const;
    // The cell's number; nothing for a cell without one.
    std::optional<double> number(int row, int column) const;
    CellStyle style(int row, int column) const;
    std::span<const CellRange> merged_ranges() const { return merges_; }
    std::optional<std::uint16_t> column_width(int column) const;
    std::optional<std::uint16_t> row_height(int row) const;

    // Marks in shown the table index of every text a cell shows; returns how many cells show
    // one. The table's lookups must be settled.
    std::uint32_t mark_shown_strings(const PodVector<std::uint32_t>& table_index,
                                     std::vector<std::uint8_t>& shown) const;
    // Bytes write_records will need, at least roughly.
    qsizetype estimated_size() const;
    // The sheet's substream, BOF to EOF.
    void write_records(ByteBuffer& out, const FileStringIndex& strings, bool active) const;

private:
    static constexpr std::uint32_t no_string = 0xFFFFFFFF;
    // Eight bytes, as a sheet of the largest report holds millions of cells.
    struct Cell {
        std::uint16_t column : 15;  // from 1
        std::uint16_t is_number : 1;
        std::uint16_t xf;
        std::uint32_t string;  // a SharedStrings ticket, or no_string; the place in numbers_
                               // for a number
    };
    struct Row {
        std::vector<Cell> cells;  // ascending columns
        std::uint16_t height = default_row_height;
        bool custom_height = false;
    };

    Row& row_at(int row);
    Cell* find_cell(int row, int column);
    const Cell* find_cell(int row, int column) const;
    // The cell, created without a value and with the default format when missing.
    Cell& cell_at(int row, int column);
    void set_cell_string(int row, int column, std::uint32_t string);
    bool hidden_by_merge(int row, int column) const;
    void write_header_records(ByteBuffer& out) const;
    void write_column_widths(ByteBuffer& out) const;
    void write_dimensions(ByteBuffer& out) const;
    void write_cell_table(ByteBuffer& out, const FileStringIndex& strings) const;
    void write_row_cells(ByteBuffer& out, int row, const FileStringIndex& strings) const;
    void write_merged_ranges(ByteBuffer& out) const;

    QString name_;
    SharedStrings* strings_;
    CellFormats* formats_;
    std::vector<Row> rows_;        // rows_[r - 1] is row r; rows past the last used one are missing
    std::size_t widest_row_ = 1;   // cells in the row with most of them
    std::vector<double> numbers_;  // of the number cells; a cell given a text leaves its place
    std::vector<CellRange> merges_;
    int merged_first_row_ = max_rows + 1;  // rows touched by merged ranges
    int merged_last_row_ = 0;
    std::array<std::int32_t, max_columns> column_widths_;  // of column c at c - 1; -1: default
};

}  // namespace inspection::xls
