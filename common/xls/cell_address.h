#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace inspection::xls {

// The size of a BIFF8 sheet.
inline constexpr int max_rows = 65536;
inline constexpr int max_columns = 256;

// A cell, 0-based.
struct CellAddress {
    int row = 0;
    int column = 0;
    bool operator==(const CellAddress&) const = default;
};

// A rectangle of cells, 0-based, both corners included, first <= last.
struct CellRange {
    int first_row = 0;
    int first_column = 0;
    int last_row = 0;
    int last_column = 0;
    bool operator==(const CellRange&) const = default;

    bool contains(int row, int column) const {
        return row >= first_row && row <= last_row && column >= first_column &&
               column <= last_column;
    }
    bool overlaps(const CellRange& other) const {
        return first_row <= other.last_row && other.first_row <= last_row &&
               first_column <= other.last_column && other.first_column <= last_column;
    }
    bool is_single_cell() const { return first_row == last_row && first_column == last_column; }
};

// The rectangle spanned by two corners given in any order.
CellRange range_between(CellAddress a, CellAddress b);

// Whether a range lies on the sheet.
bool within_sheet(const CellRange& range);

// The letters of a 0-based column: 0 is "A", 25 "Z", 26 "AA", 255 "IV".
QString column_letters(int column);

// An A1 address such as "A1", "ax7" or "IV65536"; nothing when the text is not one or names a
// cell beyond the sheet.
std::optional<CellAddress> parse_cell_address(QStringView text);

// The A1 text of a cell: row 0, column 0 is "A1".
QString cell_address_text(CellAddress cell);

}  // namespace inspection::xls
