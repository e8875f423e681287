#include <gtest/gtest.h>

#include "common/files/native_path.h"

namespace inspection {
namespace {

// Every name comes back byte for byte, and is shown as text only where all of it is UTF-8.
TEST(NativePath, KeepsEveryByteAndShowsOnlyWhatIsText) {
    struct Case {
        QByteArray bytes;
        const char* shown;
    };
    const Case cases[] = {
        {"上报/甲区.edb", "上报/甲区.edb"},
        {"\xC4\xCF\xBE\xA9.edb", "\\xC4\\xCF\\xBE\\xA9.edb"},  // GBK: CF BE alone would be UTF-8
        {"上报/\xC4\xCF/甲区.edb", "上报/\\xC4\\xCF/甲区.edb"},
        {"\xED\xB2\x80", "\\xED\\xB2\\x80"},  // a surrogate written as UTF-8
        {"\xC0\xAF", "\\xC0\\xAF"},           // an overlong "/"
        {"\xF0\x9F\x98\x80\xFF",
         "\\xF0\\x9F\\x98\\x80\\xFF"},  // a character beyond U+FFFF, then a stray byte
        {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},  // beyond U+10FFFF
        {"a\xE4\xB8", "a\\xE4\\xB8"},                  // cut short
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        const QString path = path_from_native(c.bytes);
        EXPECT_EQ(native_path(path), c.bytes);
        EXPECT_EQ(shown_path(path), QString::fromUtf8(c.shown));
        EXPECT_EQ(has_kept_bytes(path), c.bytes != QString::fromUtf8(c.bytes).toUtf8());
    }
}

}  // namespace
}  // namespace inspection
