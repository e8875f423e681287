#pragma once

#include <array>

#include "common/record/preschool_fields.h"
#include "common/ui/box_field.h"

namespace inspection::pssummary {

// Every edit box of the record panel that shows a field, in field order. 编辑框12 to 编辑框14
// (the resources a class takes up) show none.
inline constexpr std::array<ui::BoxField, 14> preschool_box_fields{{
    {1, preschool::name},
    {2, preschool::classes},
    {3, preschool::children},
    {4, preschool::girls},
    {5, preschool::inclusive_service},
    {6, preschool::migrant_children},
    {7, preschool::staff},
    {8, preschool::teachers},
    {9, preschool::certified_teachers},
    {10, preschool::carers},
    {11, preschool::certified_carers},
    {15, preschool::care_fee},
    {16, preschool::legal_representative},
    {17, preschool::telephone},
}};

}  // namespace inspection::pssummary
