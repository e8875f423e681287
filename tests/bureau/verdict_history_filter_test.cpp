// Which entries of the verdict history a filter admits: what the tool's options and the window's
// filters stand on.
#include <gtest/gtest.h>

#include <optional>

#include "common/bureau/verdict_history_filter.h"

namespace inspection::bureau {
namespace {

VerdictEntry entry(const char* time, const char* district, const char* name, const char* key) {
    return {.time = QDateTime::fromString(QString::fromUtf8(time), Qt::ISODate),
            .user = {},
            .program = {},
            .key = QString::fromUtf8(key),
            .name = QString::fromUtf8(name),
            .district = QString::fromUtf8(district),
            .before = {},
            .after = {},
            .date = {}};
}

// The edges of each condition: a range's own days, a text in any case in the name or the key, a
// district told exactly, and an entry whose time could not be read, which no range holds.
TEST(VerdictHistoryFilter, AdmitsTheEntriesEveryConditionHolds) {
    const VerdictEntry sunny = entry("2026-06-20T23:59:59", "甲区", "ABC双语幼儿园", "370201001");
    const VerdictEntry timeless = entry("20.6.2026", "甲区", "阳光园", "370201002");
    ASSERT_FALSE(timeless.time.isValid());
    const QDate june_20(2026, 6, 20);
    const QDate june_21(2026, 6, 21);
    struct Case {
        const char* what;
        VerdictHistoryFilter filter;
        const VerdictEntry& entry;
        bool admitted;
    };
    const QString jia = QStringLiteral("甲区");
    const QString sunny_text = QStringLiteral("阳光");
    const std::nullopt_t all = std::nullopt;
    // Each filter as district, text, from, to.
    const Case cases[] = {
        {"nothing set", {all, {}, all, all}, timeless, true},
        {"a range of its one day", {all, {}, june_20, june_20}, sunny, true},
        {"a range after it", {all, {}, june_21, all}, sunny, false},
        {"a range before it", {all, {}, all, QDate(2026, 6, 19)}, sunny, false},
        {"a range without a readable time, up to a day", {all, {}, all, june_21}, timeless, false},
        {"a range without a readable time, from a day", {all, {}, june_20, all}, timeless, false},
        {"a name in another case", {all, QStringLiteral("abc"), all, all}, sunny, true},
        {"part of the key", {all, QStringLiteral("01001"), all, all}, sunny, true},
        {"a text in neither", {all, sunny_text, all, all}, sunny, false},
        {"its district", {jia, {}, all, all}, sunny, true},
        {"a district that only begins alike", {QStringLiteral("甲"), {}, all, all}, sunny, false},
        {"its district and another's name", {jia, sunny_text, all, all}, sunny, false},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(test.filter.admits(test.entry), test.admitted) << test.what;
    }
    EXPECT_FALSE((VerdictHistoryFilter{std::nullopt, {}, std::nullopt, std::nullopt}.narrows()));
}

}  // namespace
}  // namespace inspection::bureau
