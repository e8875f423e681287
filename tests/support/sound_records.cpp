/*
 * Builds records that tests can use as a valid starting point. Each function fills an all-empty
 * record from a table of field numbers and texts, then sets the fields given by its parameters;
 * fields not listed stay empty.
 */
#include "support/sound_records.h"

#include <utility>

#include "common/record/preschool_fields.h"

namespace inspection::test_support {

// The numbers depend on each other: 30 + 30 + 30 gives the 90 children, and 10 teachers, 5 carers,
// 2 principals and 3 others give the 20 staff. Change one and its total must follow.
Record sound_kindergarten(const QString& name, const QString& code) {
    using namespace kindergarten;
    // Creates all the fields as empty strings up front, since field() only reaches existing
    // entries.
    Record record(kindergarten_field_count);
    const std::pair<int, const char*> fields[] = {
        {district, "甲区"},
        {site_area, "500"},
        {floor_area, "300"},
        {outdoor_area, "100"},
        {children, "90"},
        {senior_class, "30"},
        {middle_class, "30"},
        {junior_class, "30"},
        {girls, "40"},
        {inclusive_service, "50"},
        {migrant_children, "10"},
        {classes, "3"},
        {school_buses, "1"},
        {staff, "20"},
        {publicly_paid_staff, "10"},
        {teachers, "10"},
        {certified_teachers, "8"},
        {carers, "5"},
        {qualified_carers, "4"},
        {principals, "2"},
        {qualified_principals, "2"},
        {other_staff, "3"},
        {security_staff, "1"},
        {care_fee, "500"},
        {living_fee, "10"},
        {bus_fare, "100"},
        {legal_representative, "王某"},
    };
    for (const auto& [number, text] : fields) field(record, number) = QString::fromUtf8(text);
    // The qualification is needed because the parameter name hides the field number.
    field(record, kindergarten::name) = name;
    field(record, kindergarten::code) = code;
    return record;
}

Record sound_preschool_class(const QString& name) {
    using namespace preschool;
    Record record(preschool_field_count);
    const std::pair<int, const char*> fields[] = {
        {district, "乙区"},
        {classes, "2"},
        {children, "60"},
        {girls, "28"},
        {staff, "6"},
        {teachers, "3"},
        {certified_teachers, "2"},
        {carers, "2"},
        {certified_carers, "2"},
        {care_fee, "800"},
    };
    for (const auto& [number, text] : fields) field(record, number) = QString::fromUtf8(text);
    field(record, preschool::name) = name;
    return record;
}

}  // namespace inspection::test_support
