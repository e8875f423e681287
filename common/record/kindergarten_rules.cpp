#include "common/record/kindergarten_rules.h"

#include <algorithm>
#include <cassert>

namespace inspection::kindergarten {

namespace {

// A two-sided range warns once, whichever side is broken.
constexpr RangeRule range_table[] = {
    {site_area, 100, {}, "总占地面积错误提示", "数据输入有误，总占地面积超出范围，请仔细检查！"},
    {floor_area, 100, {}, "总建筑面积错误提示", "数据输入有误，总建筑面积超出范围，请仔细检查！"},
    {outdoor_area, 10, {}, "总活动场地错误提示", "数据输入有误，总活动场地超出范围，请仔细检查！"},
    {classes, 0, 100, "班级总数错误提示", "数据输入有误，班级数量超出范围，请仔细检查！"},
    {school_buses, 0, 10, "校车数量错误提示", "数据输入有误，校车数量超出范围，请仔细检查！"},
    {care_fee, 1, 10000, "保育费错误提示", "数据输入有误，保育费超出范围，请仔细检查！"},
    {living_fee, 0, 99, "生活费错误提示", "数据输入有误，生活费超出范围，请仔细检查！"},
    {bus_fare, 0, 5000, "乘车费错误提示", "数据输入有误，乘车费超出范围，请仔细检查！"},
};

// A value cannot break both sides of a range, so each warns once as the form's separate tests do.
constexpr RangeRule fee_recheck_table[] = {
    {care_fee, 0, 10000, "保育费错误提示", "保育费输入有误，请仔细检查！"},
    {living_fee, 0, 99, "生活费错误提示", "生活费输入有误，请仔细检查！"},
    {school_buses, {}, 10, "校车数量错误提示", "校车数量输入有误，请仔细检查！"},
    {bus_fare, {}, 5000, "乘车费错误提示", "乘车费输入有误，请仔细检查！"},
};

constexpr PartRule part_table[] = {
    {girls, children, "女生总数错误提示", "数据输入有误，女生总数超出范围，请仔细检查！"},
    {inclusive_service, children, "普惠总数错误提示",
     "数据输入有误，普惠幼儿总数超出范围，请仔细检查！"},
    {migrant_children, children, "务工子女总数错误提示",
     "数据输入有误，务工幼儿总数超出范围，请仔细检查！"},
    {publicly_paid_staff, staff, "财政供给总数错误提示",
     "数据输入有误，财政供给总数超出范围，请仔细检查！"},
    {qualified_carers, carers, "保育员资格总数错误提示",
     "数据输入有误，保育员资格总数超出范围，请仔细检查！"},
    {qualified_principals, principals, "园长资格总数错误提示",
     "数据输入有误，园长资格总数超出范围，请仔细检查！"},
    {security_staff, other_staff, "其他人员总数错误提示",
     "数据输入有误，其他人员总数超出范围，请仔细检查！"},
};

constexpr int class_parts[] = {senior_class, middle_class, junior_class};
constexpr int staff_parts[] = {teachers, carers, principals, other_staff};

// The form warns on the class balance as the girls' box is left; the staff balance is tested
// only by the submission export, with a message of its own.
const SumRule sum_table[] = {
    {class_parts, children, "幼儿总数错误提示",
     "数据输入有误，幼儿总数与各年级数据无法平衡，请仔细检查！"},
    {staff_parts, staff, nullptr, "教职工总数不等于专任教师、保育员、园长和其他人员之和"},
};

constexpr FieldLabel label_table[] = {
    {district, "所属县市区"},
    {name, "幼儿园名称"},
    {code, "幼儿园编码"},
    {site_area, "总占地面积"},
    {floor_area, "总建筑面积"},
    {outdoor_area, "总户外活动场地"},
    {children, "幼儿总数"},
    {senior_class, "大班人数"},
    {middle_class, "中班人数"},
    {junior_class, "小班(含托班)人数"},
    {girls, "全园女生数"},
    {inclusive_service, "享受普惠服务数"},
    {migrant_children, "进城务工子女数"},
    {classes, "班级数"},
    {school_buses, "校车数量"},
    {staff, "教职工总数"},
    {publicly_paid_staff, "财政供给人数"},
    {teachers, "专任教师总数"},
    {certified_teachers, "具有教师资格证人数"},
    {carers, "保育员总数"},
    {qualified_carers, "具有保育资格人数"},
    {principals, "园长总数"},
    {qualified_principals, "具有园长资格人数"},
    {other_staff, "其他人员总数"},
    {security_staff, "安保人员人数"},
    {care_fee, "保育费"},
    {living_fee, "生活费"},
    {bus_fare, "自购校车乘车费"},
};

// Enrolment moves by a class or two a year; staff by a few people; fees are fixed by a price
// document and rise by steps of some tens of per cent at most; areas change only with a
// building. What lies beyond is more often a slip (a digit too many, 元 typed for 百元, a row
// copied) than a change, and is worth a second look.
constexpr ChangeBound change_table[] = {
    {site_area, 0.3, 200},
    {floor_area, 0.3, 200},
    {outdoor_area, 0.3, 100},
    {children, 0.5, 30},
    {senior_class, 0.6, 20},
    {middle_class, 0.6, 20},
    {junior_class, 0.6, 20},
    {girls, 0.5, 20},
    {inclusive_service, 0.5, 30},
    {migrant_children, 0.5, 20},
    {classes, 0.5, 2},
    {school_buses, 1.0, 2},
    {staff, 0.5, 5},
    {publicly_paid_staff, 0.5, 5},
    {teachers, 0.5, 4},
    {certified_teachers, 0.5, 4},
    {carers, 0.5, 3},
    {qualified_carers, 0.5, 3},
    {principals, 1.0, 1},
    {qualified_principals, 1.0, 1},
    {other_staff, 0.5, 3},
    {security_staff, 1.0, 2},
    {care_fee, 0.5, 50},
    {living_fee, 0.5, 3},
    {bus_fare, 0.5, 30},
};

}  // namespace

std::span<const RangeRule> range_rules() { return range_table; }

std::span<const RangeRule> fee_recheck_rules() { return fee_recheck_table; }

std::span<const PartRule> part_rules() { return part_table; }

const PartRule& part_rule(int part) {
    const auto* found = std::find_if(std::begin(part_table), std::end(part_table),
                                     [part](const PartRule& rule) { return rule.part == part; });
    assert(found != std::end(part_table));
    return *found;
}

const SumRule& class_balance() { return sum_table[0]; }

const SumRule& staff_balance() { return sum_table[1]; }

bool class_balance_holds(const FieldText& field) { return !breaks(class_balance(), field); }

bool staff_balance_holds(const FieldText& field) { return !breaks(staff_balance(), field); }

const RecordRules& record_rules() {
    static const RecordRules rules{.ranges = range_table,
                                   .parts = part_table,
                                   .sums = sum_table,
                                   .labels = label_table,
                                   .changes = change_table};
    return rules;
}

}  // namespace inspection::kindergarten
