/*
 * Converts between A1 text and row and column numbers, and builds and checks rectangles of cells.
 * Columns are numbered in letters that count from 1 to 26 with no zero, which shapes the
 * arithmetic in both directions. Parsing gives nothing, and column_letters an empty string, for
 * input off the sheet, so callers have to test for that.
 */
#include "common/xls/cell_address.h"

#include <algorithm>
#include <array>

namespace inspection::xls {

CellRange range_between(CellAddress a, CellAddress b) {
    return {std::min(a.row, b.row), std::min(a.column, b.column), std::max(a.row, b.row),
            std::max(a.column, b.column)};
}

bool within_sheet(const CellRange& range) {
    return range.first_row >= 1 && range.first_column >= 1 && range.first_row <= range.last_row &&
           range.first_column <= range.last_column && range.last_row <= max_rows &&
           range.last_column <= max_columns;
}

QString column_letters(int column) {
    // Built once: every cell address of a report starts with one of them.
    static const std::array<QString, max_columns> all = [] {
        std::array<QString, max_columns> letters;
        for (int c = 1; c <= max_columns; ++c) {
            // Letters come out last first, hence prepend. For 28, (28 - 1) % 26 = 1 gives B, then
            // n = 27 / 26 = 1 gives A: "AB".
            for (int n = c; n > 0; n = (n - 1) / 26) {
                letters[c - 1].prepend(QChar(u'A' + (n - 1) % 26));
            }
        }
        return letters;
    }();
    if (column < 1 || column > max_columns) return {};
    return all[column - 1];
}

std::optional<CellAddress> parse_cell_address(QStringView text) {
    qsizetype i = 0;
    int column = 0;
    for (; i < text.size() && i < 4; ++i) {
        char16_t c = text[i].unicode();
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
        if (c < u'A' || c > u'Z') break;
        column = column * 26 + (c - u'A' + 1);
    }
    // Four letters make at least 18279, so stopping after four loses no valid column and keeps the
    // sum small.
    if (i == 0 || column > max_columns) return std::nullopt;
    const qsizetype digits_start = i;
    int row = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') return std::nullopt;
        row = row * 10 + (c - u'0');
        // Checked after each digit, so a long run of digits is refused before row can overflow.
        if (row > max_rows) return std::nullopt;
    }
    // Refuses "A", "A0" and "A01"; the first test keeps the index inside the text.
    if (i == digits_start || text[digits_start] == u'0') return std::nullopt;
    return CellAddress{row, column};
}

QString cell_address_text(CellAddress cell) {
    return column_letters(cell.column) + QString::number(cell.row);
}

}  // namespace inspection::xls
