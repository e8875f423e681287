#pragma once

#include <array>

#include "common/record/kindergarten_fields.h"
#include "common/ui/box_field.h"

namespace inspection::ui {

// Every edit box of a kindergarten record form that carries a field, in field order. kgfill's
// form and kgsummary's record panel number their boxes alike but for the three area boxes,
// which are numbered on from first_area_box.
constexpr std::array<BoxField, 32> kindergarten_box_fields(int first_area_box) {
    return {{
        {1, kindergarten::name},
        {2, kindergarten::code},
        {3, kindergarten::licence_number},
        {first_area_box, kindergarten::site_area},
        {first_area_box + 1, kindergarten::floor_area},
        {first_area_box + 2, kindergarten::outdoor_area},
        {4, kindergarten::children},
        {5, kindergarten::senior_class},
        {6, kindergarten::middle_class},
        {7, kindergarten::junior_class},
        {8, kindergarten::girls},
        {9, kindergarten::inclusive_service},
        {10, kindergarten::migrant_children},
        {11, kindergarten::classes},
        {32, kindergarten::school_buses},
        {12, kindergarten::staff},
        {13, kindergarten::publicly_paid_staff},
        {20, kindergarten::teachers},
        {22, kindergarten::certified_teachers},
        {14, kindergarten::carers},
        {15, kindergarten::qualified_carers},
        {16, kindergarten::principals},
        {17, kindergarten::qualified_principals},
        {18, kindergarten::other_staff},
        {19, kindergarten::security_staff},
        {27, kindergarten::fee_document},
        {28, kindergarten::care_fee},
        {31, kindergarten::living_fee},
        {33, kindergarten::bus_fare},
        {29, kindergarten::address},
        {30, kindergarten::legal_representative},
        {34, kindergarten::telephone},
    }};
}

}  // namespace inspection::ui
