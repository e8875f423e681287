#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

namespace inspection {

// The order of texts in the lists: the system's collation for Chinese (China), which puts Chinese
// by pinyin, with digits compared as the numbers they make (甲2 before 甲10). An empty text comes
// first.

// Negative, zero or positive as a comes before, with or after b.
int compare_in_chinese_order(QStringView a, QStringView b);

// The place of each text in that order: texts that collate alike share a place, and a text
// before another has the smaller one. Each text is collated once, so sorting many texts by their
// places is quick.
std::vector<int> places_in_chinese_order(const QStringList& texts);

}  // namespace inspection
