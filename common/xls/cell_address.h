#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// Cells and ranges of a sheet. Rows and columns count from 1, as in the spreadsheet's own A1
// addresses: A1 is row 1, column 1.
namespace inspection::xls {

// The size of a BIFF8 sheet.
inline constexpr int max_rows = 65536;
inline constexpr int max_columns = 256;

struct CellAddress {
    int row = 1;
    int column = 1;
    bool operator==(const CellAddress&) const = default;
};

// A rectangle of cells, both corners included, first <= last.
struct CellRange {
    int first_row = 1;
    int first_column = 1;
    int last_row = 1;
    int last_column = 1;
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

// The letters of a column: 1 is "A", 26 "Z", 27 "AA", 256 "IV"; empty for a column off the
// sheet.
QString column_letters(int column);

// An A1 address such as "A1", "ax7" or "IV65536"; nothing when the text is not one or names a
// cell beyond the sheet.
std::optional<CellAddress> parse_cell_address(QStringView text);

// The A1 text of a cell: row 1, column 1 is "A1".
QString cell_address_text(CellAddress cell);

}  // namespace inspection::xls
