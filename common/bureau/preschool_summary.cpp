/*
 * Describes the preschool class summary program as one constant object holding record kind, file
 * names, workbook titles, messages and report fields. Shared bureau code reads these values
 * instead of branching on the kind of institution, so a change of wording or file name here
 * reaches whatever is given this program.
 */
#include "common/bureau/bureau_program.h"
#include "common/record/preschool_fields.h"
#include "common/report/preschool_report.h"

namespace inspection::bureau {

// Returns the same object on each call; SummaryFigures, for instance, stores a pointer to the
// program it is given, which stays valid because this one has static storage.
const BureauProgram& preschool_summary() {
    // Initialised on the first call, in the declared order of the members. Unlike the kindergarten
    // program, it sets year_in_path and the message for a file not of this year, announces an
    // import with import_done instead of a text per added file, and has a text for when no verdict
    // was chosen.
    static const BureauProgram program{
        .kind = preschool_kind(),
        .export_name_suffix = QStringLiteral("学前班汇总数据库.edb"),
        .year_in_path = true,
        .workbooks = {.sheet = report::preschool_summary_layout(),
                      .district_title_suffix = QStringLiteral("学前班年检汇总表"),
                      .city_summary_title = QStringLiteral("青岚市学前班年检汇总表"),
                      .statistics_title = QStringLiteral("青岚市学前班年检统计表"),
                      .district_file_suffix = QStringLiteral("学前班汇总报表.xls"),
                      .city_summary_file = QStringLiteral("青岚市学前班汇总报表.xls"),
                      .statistics_file = QStringLiteral("青岚市学前班统计报表.xls")},
        .texts = {.duplicate = QStringLiteral("该学前班数据已经导入，请不要重复导入！"),
                  .added = std::nullopt,
                  .import_done = QStringLiteral("数据导入成功！"),
                  .chosen_file_refused = QStringLiteral(
                      "数据导入失败，选择的文件不是学前班汇总数据文件，汇总数据没有改变："),
                  .query_not_found = QStringLiteral("未查询到类似学前班！"),
                  .confirmations =
                      {QStringLiteral("确认该机构为合格学前班，如果有误，可返回重新确认！"),
                       QStringLiteral("确认该机构为基本合格学前班，如果有误，可返回重新确认！"),
                       QStringLiteral("确认该机构为不合格学前班，如果有误，可返回重新确认！")},
                  .no_verdict_chosen = QStringLiteral("请确认该机构是否合格，可返回重新确认！"),
                  .no_record_shown = QStringLiteral("没有显示任何学前班的数据，年检结果没有保存！"),
                  .workbook_saved = QStringLiteral("Excel文件成功！"),
                  .not_this_years_file = QStringLiteral(
                      "没有找到需要导入的数据库！或导入的数据库不是今年的！请检查后再导入！")},
        .inspection_report = {.children = preschool::children,
                              .classes = preschool::classes,
                              .staff = preschool::staff,
                              .teachers = preschool::teachers,
                              .title = QStringLiteral("青岚市学前班年检情况报告"),
                              .record_unit = QStringLiteral("个学前班")}};
    return program;
}

}  // namespace inspection::bureau
