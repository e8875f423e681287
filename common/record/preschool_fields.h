#pragma once

#include <QStringList>

#include "common/record/field_range.h"

// The preschool-class record: 20 text fields m1 to m20. It is the layout of pssummary's summary
// and statistics files, its exports and archives.
namespace inspection {

inline constexpr int preschool_field_count = 20;

namespace preschool {

inline constexpr int district = 1;
inline constexpr int name = 2;  // identifies a class
inline constexpr int opening_date = 3;
inline constexpr int verdict_qualified = 4;
inline constexpr int verdict_basically_qualified = 5;
inline constexpr int verdict_not_qualified = 6;
inline constexpr int classes = 7;
inline constexpr int children = 8;
inline constexpr int girls = 9;
inline constexpr int inclusive_service = 10;
inline constexpr int migrant_children = 11;
inline constexpr int staff = 12;
inline constexpr int teachers = 13;
inline constexpr int certified_teachers = 14;
inline constexpr int carers = 15;
inline constexpr int certified_carers = 16;
inline constexpr int care_fee = 17;
inline constexpr int legal_representative = 18;
inline constexpr int telephone = 19;
// The date the bureau recorded the verdict; empty until then.
inline constexpr int verdict_date = 20;

// Items of verdict_items() in field order.
inline constexpr FieldRange verdicts{verdict_qualified, verdict_not_qualified};
// The fields the district statistics total: the verdict flags, classes, children and staff.
inline constexpr FieldRange totalled{verdict_qualified, certified_carers};

// The items of the licence drop-down 取得办班许可证, which no field stores.
const QStringList& licence_items();

}  // namespace preschool
}  // namespace inspection
