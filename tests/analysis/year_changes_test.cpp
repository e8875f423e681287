// The figures of a record that moved unusually since last year's record of the same unit.
#include <gmock/gmock.h>

#include <map>
#include <memory>

#include "common/analysis/year_changes.h"
#include "common/record/kindergarten_fields.h"
#include "common/record/preschool_fields.h"

namespace inspection {
namespace {

using analysis::YearChange;
using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::IsEmpty;

// A record's fields by number; a field not given is empty.
FieldText fields(std::map<int, QString> values) {
    return [values = std::move(values)](int field) {
        const auto found = values.find(field);
        return found == values.end() ? QString() : found->second;
    };
}

std::vector<QString> texts(const std::vector<YearChange>& changes) {
    std::vector<QString> found;
    for (const YearChange& change : changes) found.push_back(change.text);
    return found;
}

// 幼儿总数 is unusual beyond half of last year's figure and beyond 30 children: each bound
// alone keeps quiet.
TEST(YearChanges, AFigureIsUnusualOnlyBeyondBothBounds) {
    struct Case {
        const char* then;
        const char* now;
        const char* text;  // nullptr: not unusual
    };
    const Case cases[] = {
        {"120", "1200", "幼儿总数：去年 120，今年 1200，增加 900%"},
        {"120", "180", nullptr},  // +50 %, +60: the relative bound is not passed
        {"120", "181", "幼儿总数：去年 120，今年 181，增加 51%"},
        {"40", "70", nullptr},  // +75 % but only 30 children
        {"40", "71", "幼儿总数：去年 40，今年 71，增加 78%"},
        {"40", "91", "幼儿总数：去年 40，今年 91，增加 128%"},  // 127.5 % rounds up
        {"300", "149", "幼儿总数：去年 300，今年 149，减少 50%"},
        {"300", "150", nullptr},  // exactly half lost: not beyond the bound
        {"0", "31", "幼儿总数：去年 0，今年 31，增加 31"},
        {"0", "30", nullptr},
        {" 120 ", "120", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.then) + " -> " + c.now);
        const std::vector<YearChange> found = analysis::year_changes(
            kindergarten_kind(), fields({{kindergarten::children, QString::fromUtf8(c.now)}}),
            fields({{kindergarten::children, QString::fromUtf8(c.then)}}));
        if (!c.text) {
            EXPECT_THAT(found, IsEmpty());
            continue;
        }
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].field, kindergarten::children);
        EXPECT_EQ(found[0].text, QString::fromUtf8(c.text));
    }
}

TEST(YearChanges, AFigureFilledInOneYearOnlyIsToldEitherWay) {
    const auto found = [](std::map<int, QString> now, std::map<int, QString> then) {
        return texts(analysis::year_changes(kindergarten_kind(), fields(std::move(now)),
                                            fields(std::move(then))));
    };
    EXPECT_THAT(found({{kindergarten::staff, "25"}}, {}),
                ElementsAre(QStringLiteral("教职工总数：去年未填，今年 25")));
    EXPECT_THAT(found({}, {{kindergarten::care_fee, "680"}}),
                ElementsAre(QStringLiteral("保育费：去年 680，今年未填")));
    // A 0 is a figure given.
    EXPECT_THAT(found({{kindergarten::school_buses, "0"}}, {{kindergarten::school_buses, "0"}}),
                IsEmpty());
}

// Identity fields, flags and texts are not compared, whatever they hold.
TEST(YearChanges, OnlyTheFiguresOfTheBoundsAreCompared) {
    const std::map<int, QString> then{{kindergarten::name, "一幼"},
                                      {kindergarten::code, "370200001"},
                                      {kindergarten::verdict_qualified, "1"},
                                      {kindergarten::telephone, "0532-1"},
                                      {kindergarten::children, "100"}};
    const std::map<int, QString> now{{kindergarten::name, "第一幼儿园"},
                                     {kindergarten::code, "370200009"},
                                     {kindergarten::nature_private, "1"},
                                     {kindergarten::address, "海滨路"},
                                     {kindergarten::children, "100"}};
    EXPECT_THAT(analysis::year_changes(kindergarten_kind(), fields(now), fields(then)), IsEmpty());
}

// Fees typed in 元 instead of 百元, staff copied from the children's row, and a building that
// grew: each found in the order of the bounds, with its field.
TEST(YearChanges, TheCommonSlipsOfAYearlyReturnAreFound) {
    const std::map<int, QString> then{{kindergarten::site_area, "6800"},
                                      {kindergarten::staff, "52"},
                                      {kindergarten::care_fee, "680"}};
    const std::map<int, QString> now{{kindergarten::site_area, "9800"},
                                     {kindergarten::staff, "360"},
                                     {kindergarten::care_fee, "68000"}};
    EXPECT_THAT(analysis::year_changes(kindergarten_kind(), fields(now), fields(then)),
                ElementsAre(Field(&YearChange::field, kindergarten::site_area),
                            Field(&YearChange::field, kindergarten::staff),
                            Field(&YearChange::field, kindergarten::care_fee)));
}

// Read from UTF-8, the figures give the same changes as from their texts, whatever they hold:
// blanks around them, blanks alone, a wide space, other characters, a byte order mark.
TEST(YearChanges, FiguresInUtf8GiveTheChangesTheirTextsGive) {
    const char* const figures[] = {"120",
                                   "1200",
                                   " 120",
                                   "120 ",
                                   "\t1200",
                                   "   ",
                                   "",
                                   "12abc",
                                   "\u3000"
                                   "1200",
                                   "１２０",
                                   "\xEF\xBB\xBF"
                                   "1200",
                                   "一百二十",
                                   "1.2e3",
                                   "0"};
    for (const char* then : figures) {
        for (const char* now : figures) {
            SCOPED_TRACE(std::string(then) + " -> " + now);
            const std::map<int, QString> was{{kindergarten::children, QString::fromUtf8(then)},
                                             {kindergarten::staff, QString::fromUtf8(now)}};
            const std::map<int, QString> is{{kindergarten::children, QString::fromUtf8(now)},
                                            {kindergarten::staff, QString::fromUtf8(then)}};
            const auto utf8 = [](const std::map<int, QString>& values) {
                auto bytes = std::make_shared<std::map<int, QByteArray>>();
                for (const auto& [field, text] : values) (*bytes)[field] = text.toUtf8();
                return analysis::FieldUtf8([bytes](int field) {
                    const auto found = bytes->find(field);
                    return found == bytes->end() ? QUtf8StringView()
                                                 : QUtf8StringView(found->second);
                });
            };
            const std::vector<YearChange> from_texts =
                analysis::year_changes(kindergarten_kind(), fields(is), fields(was));
            const std::vector<YearChange> from_utf8 =
                analysis::year_changes(kindergarten_kind(), utf8(is), utf8(was));
            ASSERT_EQ(from_utf8.size(), from_texts.size());
            for (std::size_t n = 0; n < from_texts.size(); ++n) {
                EXPECT_EQ(from_utf8[n].field, from_texts[n].field);
                EXPECT_EQ(from_utf8[n].then, from_texts[n].then);
                EXPECT_EQ(from_utf8[n].now, from_texts[n].now);
                EXPECT_EQ(from_utf8[n].text, from_texts[n].text);
            }
        }
    }
}

TEST(YearChanges, PreschoolClassesHaveTheirOwnBoundsAndNoCounterpartText) {
    const auto found = analysis::year_changes(
        preschool_kind(), fields({{preschool::children, "58"}, {preschool::classes, "3"}}),
        fields({{preschool::children, "40"}, {preschool::classes, "1"}}));
    // 40 → 58 is 18 children but 45 %: within a class's bounds; 1 → 3 classes is beyond both.
    EXPECT_THAT(texts(found), ElementsAre(QStringLiteral("班级数：去年 1，今年 3，增加 200%")));
    EXPECT_EQ(analysis::no_counterpart_text(preschool_kind()), QStringLiteral("去年无此班"));
    EXPECT_EQ(analysis::no_counterpart_text(kindergarten_kind()), QStringLiteral("去年无此园"));
}

}  // namespace
}  // namespace inspection
