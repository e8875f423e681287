/*
 * Builds the name and district filters of a record list, refills the district choice when the
 * records change, and reads back the district chosen.
 */
#include "common/ui/season/list_filters.h"

#include <QLabel>
#include <QSignalBlocker>
#include <algorithm>

#include "common/bureau/roster_completeness.h"
#include "common/record/value_lists.h"

namespace inspection::ui {

NameAndDistrictFilters add_name_and_district_filters(QBoxLayout& row, const RecordKind& kind) {
    row.addWidget(
        new QLabel(kind.code ? QStringLiteral("名称或编码：") : QStringLiteral("名称：")));
    auto* text = new QLineEdit;
    text->setObjectName(QStringLiteral("筛选"));
    text->setClearButtonEnabled(true);
    row.addWidget(text, 1);
    row.addWidget(new QLabel(QStringLiteral("区县：")));
    auto* district = new QComboBox;
    district->setObjectName(QStringLiteral("区县"));
    row.addWidget(district);
    return {text, district};
}

void fill_district_choice(QComboBox& choice, QStringList districts) {
    districts.removeDuplicates();
    std::sort(districts.begin(), districts.end(), FormDistrictOrder());
    // The choice is remembered by its shown text, because clear() drops the items and their
    // indexes. The blocker keeps the rebuilding from emitting currentIndexChanged for each passing
    // state.
    const QString chosen = choice.currentText();
    const QSignalBlocker quiet(&choice);
    choice.clear();
    choice.addItem(QStringLiteral("全部区县"));
    for (const QString& district : districts) {
        choice.addItem(bureau::shown_district(district), district);
    }
    const int kept = choice.findText(chosen);
    choice.setCurrentIndex(kept < 0 ? 0 : kept);
}

std::optional<QString> chosen_district(const QComboBox& choice) {
    // Index 0 is 全部区县 and -1 a box not yet filled. Otherwise the item's data counts, as its text
    // may be written differently from the stored district.
    if (choice.currentIndex() <= 0) return std::nullopt;
    return choice.currentData().toString();
}

}  // namespace inspection::ui
