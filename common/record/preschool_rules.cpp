/*
 * Gathers the constant tables of a preschool-class record, part-whole pairs, captions and change
 * bounds, into one rule set that carries no range or sum rules.
 */
#include "common/record/preschool_rules.h"

namespace inspection::preschool {

namespace {

// Each row names the part, then its whole; the null stands where the kindergarten table has a
// warning title, as no window warning is made.
constexpr PartRule part_table[] = {
    {girls, children, nullptr, "女生数超过幼儿总数"},
    {certified_teachers, teachers, nullptr, "具有教师资格证数超过专任教师数"},
    {certified_carers, carers, nullptr, "具有保育员资格证数超过保育员数"},
};

// Covers every field named in the other two tables, plus district and name; a field added there
// needs its caption here.
constexpr FieldLabel label_table[] = {
    {district, "所属县市区"},
    {name, "学前班名称"},
    {classes, "班级数"},
    {children, "幼儿总数"},
    {girls, "女生数"},
    {inclusive_service, "享受普惠服务数"},
    {migrant_children, "进城务工子女数"},
    {staff, "教职工总数"},
    {teachers, "专任教师数"},
    {certified_teachers, "具有教师资格证数"},
    {carers, "保育员数"},
    {certified_carers, "具有保育员资格证数"},
    {care_fee, "保育费"},
};

// A class is small: its bounds are those of a kindergarten's single year group.
constexpr ChangeBound change_table[] = {
    {classes, 1.0, 1},
    {children, 0.5, 15},
    {girls, 0.5, 10},
    {inclusive_service, 0.5, 15},
    {migrant_children, 0.5, 10},
    {staff, 0.5, 2},
    {teachers, 0.5, 2},
    {certified_teachers, 0.5, 2},
    {carers, 0.5, 2},
    {certified_carers, 0.5, 2},
    {care_fee, 0.5, 50},
};

}  // namespace

const RecordRules& record_rules() {
    // Built once on first use, so the returned reference stays valid for later callers.
    static const RecordRules rules{.ranges = {},
                                   .parts = part_table,
                                   .sums = {},
                                   .labels = label_table,
                                   .changes = change_table};
    return rules;
}

}  // namespace inspection::preschool
