#include <windows.h>

#include <QByteArray>

#include "common/text/chinese_order.h"
#include "common/text/places_by_key.h"

namespace inspection {
namespace {

// Windows' collation for Chinese (China), named: Qt's collator finds no Windows locale for
// QLocale(Chinese, China) and would collate in the user's own locale, which on a Windows that is
// not set to Chinese (China) orders Chinese otherwise.
constexpr const wchar_t* chinese_china = L"zh-CN";
constexpr DWORD chinese_flags = SORT_DIGITSASNUMBERS;

const wchar_t* wide(QStringView text) { return reinterpret_cast<const wchar_t*>(text.utf16()); }

// The text's sort key: keys compare byte by byte as CompareStringEx compares their texts. (Qt's
// own sort keys on Windows are compared as UTF-16, and with the memory after the key.)
QByteArray sort_key(const QString& text) {
    if (text.isEmpty()) return {};
    const int size = LCMapStringEx(chinese_china, LCMAP_SORTKEY | chinese_flags, wide(text),
                                   int(text.size()), nullptr, 0, nullptr, nullptr, 0);
    if (size <= 0) return {};
    QByteArray key(size, Qt::Uninitialized);
    LCMapStringEx(chinese_china, LCMAP_SORTKEY | chinese_flags, wide(text), int(text.size()),
                  reinterpret_cast<wchar_t*>(key.data()), size, nullptr, nullptr, 0);
    return key;
}

}  // namespace

int compare_in_chinese_order(QStringView a, QStringView b) {
    if (a.isEmpty() || b.isEmpty()) return int(!a.isEmpty()) - int(!b.isEmpty());
    const int order = CompareStringEx(chinese_china, chinese_flags, wide(a), int(a.size()), wide(b),
                                      int(b.size()), nullptr, nullptr, 0);
    // 0 is a failure, which a valid text and a locale every Windows has do not meet.
    return order == 0 ? a.compare(b) : order - CSTR_EQUAL;
}

std::vector<int> places_in_chinese_order(const QStringList& texts) {
    std::vector<QByteArray> keys;
    keys.reserve(std::size_t(texts.size()));
    for (const QString& text : texts) keys.push_back(sort_key(text));
    return places_by_key(keys, std::less<QByteArray>());
}

}  // namespace inspection
