#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>

#include "common/text/chinese_order.h"
#include "common/text/places_by_key.h"

namespace inspection {
namespace {

// ICU's collator for Chinese (China), made once for each thread: opening it costs more than
// many comparisons.
const QCollator& chinese_collator() {
    thread_local const QCollator collator = [] {
        QCollator made(QLocale(QLocale::Chinese, QLocale::China));
        made.setNumericMode(true);
        return made;
    }();
    return collator;
}

}  // namespace

int compare_in_chinese_order(QStringView a, QStringView b) {
    return chinese_collator().compare(a, b);
}

std::vector<int> places_in_chinese_order(const QStringList& texts) {
    std::vector<QCollatorSortKey> keys;
    keys.reserve(std::size_t(texts.size()));
    for (const QString& text : texts) keys.push_back(chinese_collator().sortKey(text));
    return places_by_key(keys, [](const QCollatorSortKey& a, const QCollatorSortKey& b) {
        return a.compare(b) < 0;
    });
}

}  // namespace inspection
