/*
 * Supplies the record rules, the workbook layout and the statistics layout of the kindergarten
 * summary as three constants. Each is built on the first call of its function and shared by later
 * calls, so a caller may keep the reference.
 */
#include "kgsummary/summary_rules.h"

#include "common/record/kindergarten_fields.h"
#include "common/report/kindergarten_report.h"

namespace inspection::kgsummary {

const bureau::BureauRules& summary_rules() {
    // Values go by position: code stands twice, once to tell records apart and once as a field to
    // search.
    static const bureau::BureauRules rules{
        kindergarten_field_count,   kindergarten::code,
        kindergarten::district,     kindergarten::name,
        kindergarten::code,         kindergarten::verdicts,
        kindergarten::verdict_date, QStringLiteral("幼儿园汇总数据库.edb")};
    return rules;
}

const bureau::SummaryWorkbookLayout& summary_workbooks() {
    static const bureau::SummaryWorkbookLayout layout{
        report::kindergarten_summary_layout(),    100,
        QStringLiteral("幼儿园年检汇总表"),       QStringLiteral("青岚市幼儿园年检汇总表"),
        QStringLiteral("青岚市幼儿园年检统计表"), QStringLiteral("幼儿园汇总表.xls"),
        QStringLiteral("青岚市幼儿园汇总表.xls"), QStringLiteral("青岚市幼儿园统计表.xls")};
    return layout;
}

const statistics::StatisticsLayout& statistics_layout() {
    static const statistics::StatisticsLayout layout{kindergarten_field_count,
                                                     kindergarten::totalled};
    return layout;
}

}  // namespace inspection::kgsummary
