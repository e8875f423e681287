/*
 * Defines the fixed description of the kindergarten summary program: its record kind, file names,
 * workbook titles, messages and the fields its inspection report counts. It computes nothing
 * itself. Code that takes a BureauProgram, such as the summary export and the yearly figures, gets
 * its kindergarten wording and field positions from here.
 */
#include "common/bureau/bureau_program.h"
#include "common/record/kindergarten_fields.h"
#include "common/report/kindergarten_report.h"

namespace inspection::bureau {

// The suffix follows the year and district in an exported name: export_name with 2024 and a
// district D gives "2024年D幼儿园汇总数据库.edb".
const BureauProgram& kindergarten_summary() {
    // Built once, on the first call, and shared by all later ones, so references to it may be kept
    // until static destruction. Designated initialisers must follow the order in which the members
    // are declared. Here each added file has its own message and import_done is empty.
    static const BureauProgram program{
        .kind = kindergarten_kind(),
        .export_name_suffix = QStringLiteral("幼儿园汇总数据库.edb"),
        .workbooks = {.sheet = report::kindergarten_summary_layout(),
                      .district_title_suffix = QStringLiteral("幼儿园年检汇总表"),
                      .city_summary_title = QStringLiteral("青岚市幼儿园年检汇总表"),
                      .statistics_title = QStringLiteral("青岚市幼儿园年检统计表"),
                      .district_file_suffix = QStringLiteral("幼儿园汇总表.xls"),
                      .city_summary_file = QStringLiteral("青岚市幼儿园汇总表.xls"),
                      .statistics_file = QStringLiteral("青岚市幼儿园统计表.xls")},
        .texts = {.duplicate = QStringLiteral("该园数据已经导入，请不要重复导入！"),
                  .added = QStringLiteral("该园数据导入成功，请继续导入！"),
                  .import_done = std::nullopt,
                  .chosen_file_refused = QStringLiteral(
                      "数据导入失败，选择的文件不是幼儿园上报数据文件，汇总数据没有改变："),
                  .query_not_found = QStringLiteral("未查询到类似幼儿园！"),
                  .confirmations =
                      {QStringLiteral("确认该院为合格幼儿园，如果有误，可返回重新确认！"),
                       QStringLiteral("确认该院为基本合格幼儿园，如果有误，可返回重新确认！"),
                       QStringLiteral("确认该院为不合格幼儿园，如果有误，可返回重新确认！")},
                  .no_verdict_chosen = std::nullopt,
                  .no_record_shown = QStringLiteral("没有显示任何幼儿园的数据，年检结果没有保存！"),
                  .workbook_saved = QStringLiteral("Excel文件导出成功！")},
        .inspection_report = {.children = kindergarten::children,
                              .classes = kindergarten::classes,
                              .staff = kindergarten::staff,
                              .teachers = kindergarten::teachers,
                              .title = QStringLiteral("青岚市幼儿园年检情况报告"),
                              .record_unit = QStringLiteral("所幼儿园")}};
    return program;
}

}  // namespace inspection::bureau
