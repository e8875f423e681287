/*
 * Describes the preschool-class summary to the shared bureau commands as one constant object: the
 * record rules, the workbook layout, the statistics layout and the message texts, in that order.
 * The rules and layouts repeat values held in summary_rules.cpp, so a change to one has to be made
 * in both.
 */
#include "pssummary/summary_program.h"

#include "common/record/preschool_fields.h"
#include "common/report/preschool_report.h"

namespace inspection::pssummary {

const ui::BureauProgram& summary_program() {
    // Built once, on the first call, and alive until the program ends, so callers may keep the
    // reference. The values are matched by position: two neighbouring texts swapped would still
    // compile.
    static const ui::BureauProgram program{
        {preschool_field_count, preschool::name, preschool::district, preschool::name, std::nullopt,
         preschool::verdicts, preschool::verdict_date, QStringLiteral("学前班汇总数据库.edb")},
        {report::preschool_summary_layout(), 100, QStringLiteral("学前班年检汇总表"),
         QStringLiteral("青岚市学前班年检汇总表"), QStringLiteral("青岚市学前班年检统计表"),
         QStringLiteral("学前班汇总报表.xls"), QStringLiteral("青岚市学前班汇总报表.xls"),
         QStringLiteral("青岚市学前班统计报表.xls")},
        {preschool_field_count, preschool::totalled},
        {QStringLiteral("该学前班数据已经导入，请不要重复导入！"),
         std::nullopt,
         QStringLiteral("数据导入成功！"),
         QStringLiteral("数据导入失败，选择的文件不是学前班汇总数据文件，汇总数据没有改变："),
         QStringLiteral("未查询到类似学前班！"),
         {QStringLiteral("确认该机构为合格学前班，如果有误，可返回重新确认！"),
          QStringLiteral("确认该机构为基本合格学前班，如果有误，可返回重新确认！"),
          QStringLiteral("确认该机构为不合格学前班，如果有误，可返回重新确认！")},
         QStringLiteral("请确认该机构是否合格，可返回重新确认！"),
         QStringLiteral("没有显示任何学前班的数据，年检结果没有保存！"),
         QStringLiteral("Excel文件成功！")}};
    return program;
}

}  // namespace inspection::pssummary
