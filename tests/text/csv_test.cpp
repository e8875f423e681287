// Reading CSV back: quoting, line breaks inside fields and the lines records start on, and each
// fault named with its line.
#include <gtest/gtest.h>

#include "common/text/csv.h"
#include "support/qt_printers.h"

namespace inspection {
namespace {

TEST(Csv, ReadsQuotedFieldsLineBreaksAndTheLinesRecordsStartOn) {
    const CsvText csv = parse_csv(
        u"a,\"b,\"\"c\"\"\"\r\n\"two\nlines\",x\n,\n"
        u"last,");
    EXPECT_TRUE(csv.error.isEmpty());
    ASSERT_EQ(csv.records.size(), 4u);
    EXPECT_EQ(csv.records[0], (QStringList{u"a"_qs, u"b,\"c\""_qs}));
    EXPECT_EQ(csv.records[1], (QStringList{u"two\nlines"_qs, u"x"_qs}));
    EXPECT_EQ(csv.records[2], (QStringList{QString(), QString()}));
    EXPECT_EQ(csv.records[3], (QStringList{u"last"_qs, QString()}));
    EXPECT_EQ(csv.lines, (std::vector<int>{1, 2, 4, 5}));
}

TEST(Csv, NamesEachFaultWithItsLineAndKeepsNoRecord) {
    struct Case {
        const char16_t* text;
        const char* error;
        int line;
    };
    const Case cases[] = {
        {u"a\nb,\"open\n", "a quoted field is not closed", 2},
        {u"a\n\"q\"x\n", "text follows the closing quote of a field", 2},
        {u"a\nb\"c\n", "a quote inside a field that is not quoted", 2},
        {u"a\nb\rc\n", "a carriage return without a line feed", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        const CsvText csv = parse_csv(QStringView(c.text));
        EXPECT_EQ(csv.error, QString::fromUtf8(c.error));
        EXPECT_EQ(csv.error_line, c.line);
        EXPECT_TRUE(csv.records.empty());
        EXPECT_TRUE(csv.lines.empty());
    }
}

}  // namespace
}  // namespace inspection
