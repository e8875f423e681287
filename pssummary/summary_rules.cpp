/*
 * Supplies the fixed settings that tell the shared browsing, workbook and statistics code how to
 * treat preschool classes. Each function returns a reference to its own constant, built on the
 * first call; ProgramState passes the rules to its browser.
 */
#include "pssummary/summary_rules.h"

#include "common/record/preschool_fields.h"
#include "common/report/preschool_report.h"

namespace inspection::pssummary {

const bureau::BureauRules& summary_rules() {
    // Values go in by position. The class name stands twice because it serves both to tell records
    // apart and to find them, so the two uses can be changed separately.
    static const bureau::BureauRules rules{preschool_field_count,
                                           preschool::name,
                                           preschool::district,
                                           preschool::name,
                                           std::nullopt,
                                           preschool::verdicts,
                                           preschool::verdict_date,
                                           QStringLiteral("学前班汇总数据库.edb")};
    return rules;
}

const bureau::SummaryWorkbookLayout& summary_workbooks() {
    // All six texts have the same type, so a sheet title swapped with a file name would go
    // unnoticed by the compiler.
    static const bureau::SummaryWorkbookLayout layout{
        report::preschool_summary_layout(),         100,
        QStringLiteral("学前班年检汇总表"),         QStringLiteral("青岚市学前班年检汇总表"),
        QStringLiteral("青岚市学前班年检统计表"),   QStringLiteral("学前班汇总报表.xls"),
        QStringLiteral("青岚市学前班汇总报表.xls"), QStringLiteral("青岚市学前班统计报表.xls")};
    return layout;
}

const statistics::StatisticsLayout& statistics_layout() {
    static const statistics::StatisticsLayout layout{preschool_field_count, preschool::totalled};
    return layout;
}

}  // namespace inspection::pssummary
