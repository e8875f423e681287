/*
 * Describes the kindergarten summary as one constant value: the fields that identify and find a
 * record, the workbook names, the fields to total and the texts to show. It is built on the first
 * call, and later calls return the same object.
 */
#include "kgsummary/summary_program.h"

#include "common/record/kindergarten_fields.h"
#include "common/report/kindergarten_report.h"

namespace inspection::kgsummary {

const ui::BureauProgram& summary_program() {
    // The braces are filled by position, so a new or moved value has to follow the member order of
    // BureauProgram; std::nullopt holds the place of a text that is left out.
    static const ui::BureauProgram program{
        {kindergarten_field_count, kindergarten::code, kindergarten::district, kindergarten::name,
         kindergarten::code, kindergarten::verdicts, kindergarten::verdict_date,
         QStringLiteral("幼儿园汇总数据库.edb")},
        {report::kindergarten_summary_layout(), 100, QStringLiteral("幼儿园年检汇总表"),
         QStringLiteral("青岚市幼儿园年检汇总表"), QStringLiteral("青岚市幼儿园年检统计表"),
         QStringLiteral("幼儿园汇总表.xls"), QStringLiteral("青岚市幼儿园汇总表.xls"),
         QStringLiteral("青岚市幼儿园统计表.xls")},
        {kindergarten_field_count, kindergarten::totalled},
        {QStringLiteral("该园数据已经导入，请不要重复导入！"),
         QStringLiteral("该园数据导入成功，请继续导入！"),
         std::nullopt,
         QStringLiteral("数据导入失败，选择的文件不是幼儿园上报数据文件，汇总数据没有改变："),
         QStringLiteral("未查询到类似幼儿园！"),
         {QStringLiteral("确认该院为合格幼儿园，如果有误，可返回重新确认！"),
          QStringLiteral("确认该院为基本合格幼儿园，如果有误，可返回重新确认！"),
          QStringLiteral("确认该院为不合格幼儿园，如果有误，可返回重新确认！")},
         std::nullopt,
         QStringLiteral("没有显示任何幼儿园的数据，年检结果没有保存！"),
         QStringLiteral("Excel文件导出成功！")}};
    return program;
}

}  // namespace inspection::kgsummary
