#include "common/record/record_rules.h"

#include "common/record/kindergarten_rules.h"
#include "common/record/preschool_rules.h"
#include "common/record/value_lists.h"
#include "common/text/gbk_length.h"
#include "common/text/lenient_number.h"

namespace inspection {

namespace {

double number(const FieldText& field, int n) { return lenient_number(field(n)); }

// The problems of the rules that are not tables of figures.
constexpr const char* blank_name = "名称为空";
constexpr const char* wrong_code = "编码不是 9 个字符（按 GBK 计字节，汉字计 2 个）";
constexpr const char* unknown_district = "区县不是表单区县列表中的一个";

}  // namespace

bool breaks(const RangeRule& rule, const FieldText& field) {
    const double value = number(field, rule.field);
    return (rule.lower && below(value, *rule.lower)) || (rule.upper && above(value, *rule.upper));
}

bool breaks(const PartRule& rule, const FieldText& field) {
    return exceeds(number(field, rule.part), number(field, rule.whole));
}

bool breaks(const SumRule& rule, const FieldText& field) {
    double sum = 0;
    for (int part : rule.parts) sum += number(field, part);
    return differs(sum, number(field, rule.whole));
}

std::vector<RecordProblem> record_problems(const RecordRules& rules, const FieldText& field) {
    std::vector<RecordProblem> problems;
    for (const RangeRule& rule : rules.ranges) {
        if (breaks(rule, field)) problems.push_back({rule.field, rule.text});
    }
    for (const PartRule& rule : rules.parts) {
        if (breaks(rule, field)) problems.push_back({rule.part, rule.text});
    }
    for (const SumRule& rule : rules.sums) {
        if (breaks(rule, field)) problems.push_back({rule.whole, rule.text});
    }
    if (field(rules.name).trimmed().isEmpty()) {
        problems.push_back({rules.name, blank_name});
    }
    if (rules.code) {
        if (gbk_length(field(*rules.code)) != 9) {
            problems.push_back({*rules.code, wrong_code});
        }
    }
    if (!form_districts().contains(field(rules.district))) {
        problems.push_back({rules.district, unknown_district});
    }
    return problems;
}

std::vector<RecordProblem> every_problem(const RecordRules& rules) {
    std::vector<RecordProblem> problems;
    for (const RangeRule& rule : rules.ranges) problems.push_back({rule.field, rule.text});
    for (const PartRule& rule : rules.parts) problems.push_back({rule.part, rule.text});
    for (const SumRule& rule : rules.sums) problems.push_back({rule.whole, rule.text});
    problems.push_back({rules.name, blank_name});
    if (rules.code) problems.push_back({*rules.code, wrong_code});
    problems.push_back({rules.district, unknown_district});
    return problems;
}

QString field_label(const RecordRules& rules, int field) {
    QString label = QStringLiteral("m%1").arg(field);
    for (const FieldLabel& known : rules.labels) {
        if (known.field == field) return label + QLatin1Char(' ') + QString::fromUtf8(known.label);
    }
    return label;
}

const RecordRules* record_rules_for(int field_count) {
    if (field_count == kindergarten::record_rules().field_count)
        return &kindergarten::record_rules();
    if (field_count == preschool::record_rules().field_count) return &preschool::record_rules();
    return nullptr;
}

}  // namespace inspection
