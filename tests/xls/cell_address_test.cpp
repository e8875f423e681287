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
        {"A1", 0, 0},   {"Z9", 8, 25},  {"AA1", 0, 26},          {"AX7", 6, 49},
        {"ax7", 6, 49}, {"BE2", 1, 56}, {"IV65536", 65535, 255},
    };
    for (const auto& c : cases) {
        const auto parsed = parse_cell_address(QString::fromLatin1(c.text));
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(*parsed, (CellAddress{c.row, c.column})) << c.text;
    }
}

TEST(CellAddress, RefusesTextsThatAreNoCellOfTheSheet) {
    for (const char* text : {"", "A", "1", "A0", "A01", "1A", "A1B", "IW1", "ZZ1", "AAAA1",
                             "A65537", "A99999999999", "$A$1", "A 1", "A-1", "A1:B2"}) {
        EXPECT_FALSE(parse_cell_address(QString::fromLatin1(text))) << text;
    }
}

TEST(CellAddress, ColumnLettersRoundTripOverTheWholeSheet) {
    EXPECT_EQ(column_letters(0), "A");
    EXPECT_EQ(column_letters(25), "Z");
    EXPECT_EQ(column_letters(26), "AA");
    EXPECT_EQ(column_letters(49), "AX");
    EXPECT_EQ(column_letters(255), "IV");
    for (int column = 0; column < max_columns; ++column) {
        const auto parsed = parse_cell_address(column_letters(column) + "3");
        ASSERT_TRUE(parsed) << column;
        EXPECT_EQ(parsed->column, column);
        EXPECT_EQ(cell_address_text({2, column}), column_letters(column) + "3");
    }
}

TEST(CellRange, SpansCornersGivenInAnyOrder) {
    const CellRange expected{2, 1, 6, 4};
    EXPECT_EQ(range_between({2, 1}, {6, 4}), expected);
    EXPECT_EQ(range_between({6, 4}, {2, 1}), expected);
    EXPECT_EQ(range_between({2, 4}, {6, 1}), expected);
    EXPECT_TRUE(within_sheet({0, 0, 65535, 255}));
    EXPECT_FALSE(within_sheet({0, 0, 65536, 0}));
    EXPECT_FALSE(within_sheet({0, 0, 0, 256}));
    EXPECT_FALSE(within_sheet({3, 0, 2, 0}));
}

}  // namespace
}  // namespace inspection::xls
