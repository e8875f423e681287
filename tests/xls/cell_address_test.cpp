/*
 * Checks the conversion between texts such as AX7 and one-based row and column numbers, on a sheet
 * of 65,536 rows and 256 columns. Texts are parsed or refused, and column letters go back through
 * the parser, so that both directions must agree. Ranges close the file: they are built from two
 * corners and held against the sheet's limits.
 */
#include <gtest/gtest.h>

#include "common/xls/cell_address.h"

namespace inspection::xls {
namespace {

TEST(CellAddress, ParsesAddressesOnTheSheet) {
    const struct {
        const char* text;
        int row;
        int column;
    } cases[] = {
        {"A1", 1, 1},   {"Z9", 9, 26},  {"AA1", 1, 27},          {"AX7", 7, 50},
        {"ax7", 7, 50}, {"BE2", 2, 57}, {"IV65536", 65536, 256},
    };
    for (const auto& c : cases) {
        const auto parsed = parse_cell_address(QString::fromLatin1(c.text));
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(*parsed, (CellAddress{c.row, c.column})) << c.text;
    }
}

TEST(CellAddress, RefusesTextsThatAreNoCellOfTheSheet) {
    // IW is 9 x 26 + 23 = 257, one column too far, and the row in A99999999999 does not fit a
    // 32-bit int.
    for (const char* text : {"", "A", "1", "A0", "A01", "1A", "A1B", "IW1", "ZZ1", "AAAA1",
                             "A65537", "A99999999999", "$A$1", "A 1", "A-1", "A1:B2"}) {
        EXPECT_FALSE(parse_cell_address(QString::fromLatin1(text))) << text;
    }
}

TEST(CellAddress, ColumnLettersRoundTripOverTheWholeSheet) {
    EXPECT_EQ(column_letters(1), "A");
    EXPECT_EQ(column_letters(26), "Z");
    EXPECT_EQ(column_letters(27), "AA");
    EXPECT_EQ(column_letters(50), "AX");
    EXPECT_EQ(column_letters(256), "IV");
    // A number off the sheet gives an empty text rather than an error.
    EXPECT_EQ(column_letters(0), "");
    EXPECT_EQ(column_letters(257), "");
    for (int column = 1; column <= max_columns; ++column) {
        const auto parsed = parse_cell_address(column_letters(column) + "3");
        ASSERT_TRUE(parsed) << column;
        EXPECT_EQ(parsed->column, column);
        EXPECT_EQ(cell_address_text({3, column}), column_letters(column) + "3");
    }
}

TEST(CellRange, SpansCornersGivenInAnyOrder) {
    const CellRange expected{3, 2, 7, 5};
    EXPECT_EQ(range_between({3, 2}, {7, 5}), expected);
    EXPECT_EQ(range_between({7, 5}, {3, 2}), expected);
    EXPECT_EQ(range_between({3, 5}, {7, 2}), expected);
    EXPECT_TRUE(within_sheet({1, 1, 65536, 256}));
    EXPECT_FALSE(within_sheet({1, 1, 65537, 1}));
    EXPECT_FALSE(within_sheet({1, 1, 1, 257}));
    // The first row, 4, lies below the last, 3, so a reversed range is refused although both rows
    // exist.
    EXPECT_FALSE(within_sheet({4, 1, 3, 1}));
    EXPECT_FALSE(within_sheet({0, 1, 1, 1}));
    EXPECT_FALSE(within_sheet({1, 0, 1, 1}));
}

}  // namespace
}  // namespace inspection::xls
