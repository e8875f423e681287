#pragma once

#include <QStringList>

#include "common/record/field_range.h"

// The kindergarten record: 50 text fields m1 to m50. It is the layout of kgfill's record file, of
// the submission files, of kgsummary's summary and statistics files and of their archives.
namespace inspection {

inline constexpr int kindergarten_field_count = 50;

namespace kindergarten {

inline constexpr int district = 1;
inline constexpr int name = 2;
inline constexpr int code = 3;  // identifies a kindergarten: 9 bytes
inline constexpr int founding_date = 4;
inline constexpr int licence_number = 5;
// Flag groups; see the ranges below.
inline constexpr int verdict_qualified = 6;
inline constexpr int verdict_basically_qualified = 7;
inline constexpr int verdict_not_qualified = 8;
inline constexpr int nature_independent = 9;
inline constexpr int nature_township_centre = 10;
inline constexpr int nature_primary_school_annex = 11;
inline constexpr int nature_public_institution = 12;
inline constexpr int nature_enterprise = 13;
inline constexpr int nature_private = 14;
inline constexpr int grade_provincial_model = 15;
inline constexpr int grade_city_model = 16;
inline constexpr int grade_first = 17;
inline constexpr int grade_second = 18;
inline constexpr int grade_third = 19;
inline constexpr int grade_unrated = 20;
// Figures.
inline constexpr int site_area = 21;
inline constexpr int floor_area = 22;
inline constexpr int outdoor_area = 23;
inline constexpr int children = 24;
inline constexpr int senior_class = 25;
inline constexpr int middle_class = 26;
inline constexpr int junior_class = 27;
inline constexpr int girls = 28;
inline constexpr int inclusive_service = 29;
inline constexpr int migrant_children = 30;
inline constexpr int classes = 31;
inline constexpr int school_buses = 32;
inline constexpr int staff = 33;
inline constexpr int publicly_paid_staff = 34;
inline constexpr int teachers = 35;
inline constexpr int certified_teachers = 36;
inline constexpr int carers = 37;
inline constexpr int qualified_carers = 38;
inline constexpr int principals = 39;
inline constexpr int qualified_principals = 40;
inline constexpr int other_staff = 41;
inline constexpr int security_staff = 42;
// Fees and texts.
inline constexpr int fee_document = 43;
inline constexpr int care_fee = 44;
inline constexpr int living_fee = 45;
inline constexpr int bus_fare = 46;
inline constexpr int address = 47;
inline constexpr int legal_representative = 48;
inline constexpr int telephone = 49;
// The date the bureau recorded the verdict; empty until then.
inline constexpr int verdict_date = 50;

// Items of verdict_items(), natures() and grades() in field order.
inline constexpr FieldRange verdicts{verdict_qualified, verdict_not_qualified};
inline constexpr FieldRange natures{nature_independent, nature_private};
inline constexpr FieldRange grades{grade_provincial_model, grade_unrated};
// The fields the district statistics total: the flag groups, areas, children and staff.
inline constexpr FieldRange totalled{verdict_qualified, security_staff};

const QStringList& nature_items();
const QStringList& grade_items();

}  // namespace kindergarten
}  // namespace inspection
