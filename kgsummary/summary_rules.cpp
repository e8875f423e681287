#include "kgsummary/summary_rules.h"

#include "common/record/kindergarten_fields.h"

namespace inspection::kgsummary {

const bureau::BureauRules& summary_rules() {
    static const bureau::BureauRules rules{
        kindergarten_field_count,   kindergarten::code,
        kindergarten::district,     kindergarten::name,
        kindergarten::code,         kindergarten::verdicts,
        kindergarten::verdict_date, QStringLiteral("幼儿园汇总数据库.edb")};
    return rules;
}

}  // namespace inspection::kgsummary
