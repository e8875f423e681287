#pragma once

#include <QBoxLayout>
#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <optional>

#include "common/record/record_kind.h"

namespace inspection::ui {

// The filters a list of records begins its filter row with: a text of the name or code, which
// filters as it is typed (筛选), and a district (区县).
struct NameAndDistrictFilters {
    QLineEdit* text;
    QComboBox* district;
};

// Adds them to row, labelled 名称或编码 (名称 for a kind without code) and 区县.
NameAndDistrictFilters add_name_and_district_filters(QBoxLayout& row, const RecordKind& kind);

// Fills a district filter: 全部区县 first, then each district once in the order of the record
// form's districts (FormDistrictOrder), shown as the lists show it and carrying the district as
// stored. The choice made stays chosen
// while its district is still there.
void fill_district_choice(QComboBox& choice, QStringList districts);

// The district chosen, as stored; nothing for 全部区县.
std::optional<QString> chosen_district(const QComboBox& choice);

}  // namespace inspection::ui
