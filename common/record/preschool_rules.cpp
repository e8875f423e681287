#include "common/record/preschool_rules.h"

namespace inspection::preschool {

namespace {

constexpr PartRule part_table[] = {
    {girls, children, nullptr, "女生数超过幼儿总数"},
    {certified_teachers, teachers, nullptr, "具有教师资格证数超过专任教师数"},
    {certified_carers, carers, nullptr, "具有保育员资格证数超过保育员数"},
};

constexpr FieldLabel label_table[] = {
    {district, "所属县市区"}, {name, "学前班名称"},
    {children, "幼儿总数"},   {girls, "女生数"},
    {teachers, "专任教师数"}, {certified_teachers, "具有教师资格证数"},
    {carers, "保育员数"},     {certified_carers, "具有保育员资格证数"},
};

}  // namespace

const RecordRules& record_rules() {
    static const RecordRules rules{
        .ranges = {}, .parts = part_table, .sums = {}, .labels = label_table};
    return rules;
}

}  // namespace inspection::preschool
