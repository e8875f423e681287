#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/text/chinese_order.h"
#include "common/text/date_text.h"
#include "common/text/display_width.h"
#include "common/text/gbk_length.h"
#include "common/text/held_text.h"
#include "common/text/lenient_number.h"
#include "common/text/shared_texts.h"

namespace inspection {
namespace {

struct LengthCase {
    std::u16string_view text;
    int bytes;
};

TEST(GbkLength, CountsChineseAsTwoAndAsciiAsOne) {
    const LengthCase cases[] = {
        {u"", 0},
        {u"123456789", 9},
        {u"幼儿园编码1", 11},
        {u"幼儿园编1", 9},
        {u"１２３", 6},      // full-width digits are GBK double-byte characters
        {u"㎡", 2},          // a GBK symbol
        {u"\U0001F600", 4},  // outside GBK: its GB18030 form has four bytes
        {u"€", 2},           // not in GBK proper, two bytes in GB18030's extended range
        {u"¥", 4},           // outside GBK, which has only the full-width ￥
        {u"\uE000", 2},      // GBK's user-defined area
        // GB18030 gives two bytes to characters GBK had only as private-use ones, and four to
        // those private-use ones.
        {u"䶮", 2},
        {u"ḿ", 2},
        {u"⿰", 2},
        {u"\uE7C7", 4},
        {u"\uE815", 4},
        // A lone surrogate counts as the one byte written in its place; a high one that ends the
        // text still waits for its pair and counts none.
        {u"a\xD83D"
         u"a",
         3},
        {u"\xDE00"
         u"中",
         3},
        {u"a\xD83D", 1},
    };
    for (const auto& c : cases) {
        const QString text = QStringView(c.text).toString();
        EXPECT_EQ(gbk_length(text), c.bytes) << text.toStdString();
    }
}

// 北辰 (bei), 东方 (dong), 甲区 (jia), 外区 (wai), 阳光 (yang), 乙区 (yi): by pinyin on every
// system.
TEST(ChineseOrder, PutsChineseByPinyinAndDigitsAsNumbers) {
    const QStringList ordered = {"",     "2",    "10",   "北辰", "东方", "甲2",
                                 "甲10", "甲区", "外区", "阳光", "乙区"};
    for (int a = 0; a < ordered.size(); ++a) {
        for (int b = 0; b < ordered.size(); ++b) {
            const int order = compare_in_chinese_order(ordered[a], ordered[b]);
            EXPECT_EQ(order < 0, a < b)
                << ordered[a].toStdString() << " " << ordered[b].toStdString();
            EXPECT_EQ(order == 0, a == b)
                << ordered[a].toStdString() << " " << ordered[b].toStdString();
        }
    }
    // Each text's place: texts alike share one.
    EXPECT_EQ(places_in_chinese_order({"乙区", "甲10", "东方", "甲区", "", "甲2", "北辰", "乙区"}),
              (std::vector<int>{6, 4, 2, 5, 0, 3, 1, 6}));
    EXPECT_EQ(places_in_chinese_order(ordered),
              (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

struct WidthCase {
    const char* text;
    int columns;
};

// Texts read one at a time from UTF-8, as a record file hands them over: equal ones come back as
// one string, which holds no more than its characters; each keeps its own text.
TEST(SharedTexts, HandsOutOneTightStringPerTextEachEqualToIt) {
    const char* read[] = {"甲区", "乙区", "甲区", "", "合格", "甲区", "乙区", "A"};
    SharedTexts texts;
    std::vector<QString> shared;
    for (const char* text : read) shared.push_back(texts.shared(QString::fromUtf8(text)));
    for (std::size_t a = 0; a < shared.size(); ++a) {
        EXPECT_EQ(shared[a], QString::fromUtf8(read[a]));
        EXPECT_EQ(shared[a].capacity(), shared[a].size()) << read[a];
        for (std::size_t b = 0; b < a; ++b) {
            const bool same = std::string_view(read[a]) == read[b] && !shared[a].isEmpty();
            EXPECT_EQ(shared[a].constData() == shared[b].constData(), same)
                << read[a] << " / " << read[b];
        }
    }
}

TEST(HeldText, KeepsTheTextWithoutTheRoomReadingReserved) {
    for (const char* utf8 : {"青岚第12345幼儿园", "370200001", "（空）", ""}) {
        const QString read = QString::fromUtf8(utf8);
        const QString held = held_text(read);
        EXPECT_EQ(held, read);
        EXPECT_EQ(held.capacity(), held.size()) << utf8;
    }
}

TEST(DisplayWidth, CountsWideCharactersAsTwoColumns) {
    const WidthCase cases[] = {
        {"", 0},
        {"m28", 3},
        {"甲区", 4},
        {"丙开发区", 8},
        {"（空）", 6},            // fullwidth brackets
        {"１２／３", 8},          // fullwidth digits and slash
        {"a—b", 3},               // a dash of ambiguous width counts one
        {"\xF0\xA0\x80\x80", 2},  // an ideograph beyond the basic plane, one surrogate pair
        {"a\xF0\xA0\x80\x80"
         "b",
         4},  // the pair between other characters
        {"é", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(display_width(QString::fromUtf8(c.text)), c.columns) << c.text;
    }
    EXPECT_EQ(padded_to(u"甲区", 8), QStringLiteral("甲区    "));
    EXPECT_EQ(padded_to(u"丙开发区", 6), QStringLiteral("丙开发区"));
}

struct NumberCase {
    const char* text;
    double value;
};

// Read from UTF-16 and from UTF-8 alike.
TEST(LenientNumber, ReadsTheLeadingNumberAndOtherwiseZero) {
    const NumberCase cases[] = {
        {"", 0},
        {"0", 0},
        {"12", 12},
        {"12.50", 12.5},
        {"  7", 7},
        {"\t8 ", 8},
        {"12.5abc", 12.5},
        {"-3", -3},
        {"+4.25", 4.25},
        {".5", 0.5},
        {"5.", 5},
        {"1e3", 1000},
        {"2e", 2},
        {"2E-1", 0.2},
        {"abc", 0},
        {"-", 0},
        {".", 0},
        {"一百", 0},
        {"１２", 0},  // full-width digits are no number
        {"100元", 100},
        {"1,000", 1},
        {"1e999", 0},
        {"99.9999", 99.9999},
        {"007", 7},
        {"\xEF\xBB\xBF"
         "12",
         12},                                             // after a byte order mark
        {"999999999999999", 999999999999999.0},           // the longest whole number read exactly
        {"12345678901234567890", 1.2345678901234567e19},  // longer: as strtod rounds it
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(lenient_number(QString::fromUtf8(c.text)), c.value) << c.text;
        EXPECT_DOUBLE_EQ(lenient_number(QUtf8StringView(c.text)), c.value) << c.text;
    }
}

// Figures with a fraction are read to the bit as strtod reads them, short or long, so that totals
// and the rules' bounds come out the same however a figure is read.
TEST(LenientNumber, ReadsFractionsToTheBitAsStrtod) {
    const char* const cases[] = {
        "0.1",
        "0.3",
        "2.675",
        "1.15",
        "-0.0",
        "8.5",
        "12345.6789",
        "0.000000000000001",
        "99999999999999.9",
        "123456.789012345",
        "1234567.891234567",  // 15 digits, then 16
        "0.30000000000000004",
        "4503599627370497.5",
        "-273.15",
        "7.",
        "00000000000000.1",
        "3.14159265358979",
        "1.7976931348623157e308",
    };
    for (const char* text : cases) {
        const double expected = std::strtod(text, nullptr);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(lenient_number(QUtf8StringView(text))),
                  std::bit_cast<std::uint64_t>(expected))
            << text;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(lenient_number(QString::fromUtf8(text))),
                  std::bit_cast<std::uint64_t>(expected))
            << text;
    }
}

TEST(Tolerance, ComparesWithOneTenMillionth) {
    EXPECT_FALSE(below(100, 100));
    EXPECT_FALSE(below(100 - 5e-8, 100));
    EXPECT_TRUE(below(99.9999, 100));
    EXPECT_FALSE(above(10000, 10000));
    EXPECT_TRUE(above(10000.001, 10000));
    EXPECT_FALSE(above(10000 + 5e-8, 10000));
    EXPECT_TRUE(below(-1e-6, 0));
    EXPECT_FALSE(below(-1e-8, 0));
    EXPECT_TRUE(exceeds(5, 3));
    EXPECT_FALSE(exceeds(3, 3));
    EXPECT_FALSE(differs(30 + 30 + 40, 100));
    EXPECT_TRUE(differs(90, 100));
    EXPECT_TRUE(differs(110, 100));
    EXPECT_FALSE(differs(0.1 + 0.2, 0.3));
}

TEST(DateText, WritesWithoutLeadingZeros) {
    EXPECT_EQ(date_text(QDate(2015, 3, 8)), QStringLiteral("2015年3月8日"));
    EXPECT_EQ(date_text(QDate(2022, 12, 31)), QStringLiteral("2022年12月31日"));
}

TEST(DateText, ReadsBackWhatItWritesAndRefusesOtherText) {
    for (const QDate date : {QDate(2015, 3, 8), QDate(1999, 1, 1), QDate(2024, 2, 29)}) {
        EXPECT_EQ(parse_date_text(date_text(date)), date);
    }
    for (const char* text : {"", "2015-03-08", "2015年2月30日", "2015年13月1日", "年月日",
                             "2015年3月8日x", " 2015年3月8日", "2015年3月"}) {
        EXPECT_FALSE(parse_date_text(QString::fromUtf8(text)).has_value()) << text;
    }
}

}  // namespace
}  // namespace inspection
