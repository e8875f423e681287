// What only kgsummary does in the commands both bureau programs have: the query by code, the
// place of the step buttons, and the nature box, which 年检操作 disables for good.
#include <gmock/gmock.h>

#include "kgsummary_window_fixture.h"

namespace inspection::kgsummary {
namespace {

using bureau_windows::reminder;
using ::testing::ElementsAre;

// A query for a name and a code, and the record of query_records it finds (0: none).
struct CodeCase {
    const char* name;
    const char* code;
    int found;
};

void PrintTo(const CodeCase& given, std::ostream* out) {
    *out << "name \"" << given.name << "\", code \"" << given.code << '"';
}

class CodeQueryTest : public KgsummaryWindowTest, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(CodeQueryTest, FindsTheFirstNameContainingTheTextOrElseTheExactCode) {
    const CodeCase& given = GetParam();
    store_records(query_records());
    expect_query_finds(
        [&] {
            menu("查询数据");
            driver_.type_into(QStringLiteral("编辑框36"), QString::fromUtf8(given.name));
            driver_.type_into(QStringLiteral("编辑框37"), QString::fromUtf8(given.code));
            click("按钮1");
        },
        given.found);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, CodeQueryTest,
    ::testing::Values(CodeCase{"第二", "370200001", 3}, CodeCase{"第三", "370200001", 0},
                      CodeCase{"", "370200002", 2}, CodeCase{"", "37020000A", 4},
                      CodeCase{"", "37020000a", 0}, CodeCase{"", "370200002 ", 0}));

TEST_F(KgsummaryWindowTest, PlacesTheNextButtonLeftOfThePreviousOne) {
    store_records({judged(QStringLiteral("甲园"))});
    menu("查询数据");
    menu("浏览数据");
    EXPECT_EQ(control("按钮3").x(), 46);
    EXPECT_EQ(control("按钮4").x(), 116);
}

TEST_F(KgsummaryWindowTest, OffersTheNatureBoxUntilTheVerdictCommandDisablesItForGood) {
    store_records({kindergarten(QStringLiteral("甲园"), QStringLiteral("370200001")),
                   kindergarten(QStringLiteral("乙园"), QStringLiteral("370200002")),
                   kindergarten(QStringLiteral("丙园"), QStringLiteral("370200003"))});
    menu("查询数据");
    menu("浏览数据");
    EXPECT_TRUE(control("组合框4").isEnabled());
    query(QStringLiteral("丙园"));
    EXPECT_TRUE(control("组合框4").isEnabled());
    menu("年检操作");
    EXPECT_FALSE(control("组合框4").isEnabled());
    dialogs_.answer(ui::Answer::ok);
    click("按钮3");
    EXPECT_THAT(dialogs_.take_messages(), ElementsAre(reminder));
    menu("浏览数据");
    EXPECT_EQ(text_of("编辑框1"), QStringLiteral("乙园"));
    EXPECT_FALSE(control("组合框4").isEnabled());
}

}  // namespace
}  // namespace inspection::kgsummary
