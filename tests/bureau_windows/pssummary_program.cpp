/*
 * Supplies the same table of traits for pssummary, whose records are preschool classes. A class
 * has no code, so its name serves as key as well, and unit drops the code that shared tests pass
 * to it. Tests read the control names and texts from here and make windows and records through the
 * function pointers. What full_class stores must agree with full_record_choices, which states what
 * the drop-downs show for that record.
 */
#include "pssummary/main_window.h"

#include "bureau_windows/programs.h"

namespace inspection::bureau_windows {

namespace {

using test_support::field;

// Fills each field with its own text first and then replaces those that hold a district, a date or
// a verdict flag. Done the other way round, the loop would overwrite them.
Record full_class() {
    Record record(preschool_field_count);
    for (int n = 1; n <= preschool_field_count; ++n) record[n - 1] = QStringLiteral("值%1").arg(n);
    // The name of a statistics row, which the district drop-down does not list.
    field(record, preschool::district) = QStringLiteral("己原区");
    field(record, preschool::opening_date) = QStringLiteral("2010年9月1日");
    // The loop has left a text in the verdict flags too. Two are emptied and one is set to "1", so
    // that the record has the single verdict 基本合格, which 组合框4 must show.
    field(record, preschool::verdict_qualified) = QString();
    field(record, preschool::verdict_basically_qualified) = QStringLiteral("1");
    field(record, preschool::verdict_not_qualified) = QString();
    return record;
}

}  // namespace

// Control names are not interchangeable between the programs: 按钮5 steps forward here but is the
// verdict button in kgsummary, and 组合框4 holds the verdict here but another choice there. Shared
// tests must therefore take such names from the traits. An import reports once at its end, so
// added_each is empty and imported_once is set. An empty text in full_record_choices means that
// nothing is chosen.
const ProgramTraits pssummary_program{
    .name = "pssummary",
    .make_window = make_window<pssummary::MainWindow>,
    .field_count = preschool_field_count,
    .other_field_count = kindergarten_field_count,
    .statistics_file = true,
    .fields = {.district = preschool::district,
               .name = preschool::name,
               .key = preschool::name,
               .date = preschool::opening_date,
               .children = preschool::children,
               .verdicts = preschool::verdicts,
               .verdict_date = preschool::verdict_date},
    .unit = [](const QString& name, const QString&,
               const QString& district) { return pssummary::preschool_class(name, district); },
    .full_record = full_class,
    .noun = QStringLiteral("学前班"),
    .short_noun = QStringLiteral("班"),
    .record_groups = {"分组框1", "分组框2", "分组框6"},
    .box_fields = {{"编辑框1", preschool::name},
                   {"编辑框2", preschool::classes},
                   {"编辑框3", preschool::children},
                   {"编辑框4", preschool::girls},
                   {"编辑框5", preschool::inclusive_service},
                   {"编辑框6", preschool::migrant_children},
                   {"编辑框7", preschool::staff},
                   {"编辑框8", preschool::teachers},
                   {"编辑框9", preschool::certified_teachers},
                   {"编辑框10", preschool::carers},
                   {"编辑框11", preschool::certified_carers},
                   {"编辑框15", preschool::care_fee},
                   {"编辑框16", preschool::legal_representative},
                   {"编辑框17", preschool::telephone}},
    .unused_boxes = {"编辑框12", "编辑框13", "编辑框14"},
    .figures = {preschool::classes, preschool::certified_carers},
    // The locality and the licence, which no field stores.
    .full_record_choices = {{"组合框4", "基本合格"}, {"组合框2", ""}, {"组合框3", ""}},
    .verdict_box = "组合框4",
    .verdict_button = "按钮6",
    .next_button = "按钮5",
    .previous_button = "按钮4",
    .query_button = "按钮3",
    .import_caption = "标签46",
    .browse_offers_verdict = false,
    .read_only_in_browse = numbered_controls(u"编辑框", 1, 17) +
                           QStringList{"组合框1", "组合框2", "组合框3", "日期框1"},
    .editable_after_query = {},
    .read_only_in_verdict_mode = {"组合框1", "组合框2", "组合框3", "日期框1", "编辑框1", "编辑框11",
                                  "编辑框17"},
    .editable_in_verdict_mode = {},
    .added_each = QString(),
    .imported_once = QStringLiteral("数据导入成功！"),
    .duplicate = QStringLiteral("该学前班数据已经导入，请不要重复导入！"),
    .not_found = QStringLiteral("未查询到类似学前班！"),
    .verdict_saved = QStringLiteral("确认该机构为%1学前班，如果有误，可返回重新确认！"),
    .verdict_not_chosen = QStringLiteral("请确认该机构是否合格，可返回重新确认！"),
    .nothing_shown = QStringLiteral("没有显示任何学前班的数据，年检结果没有保存！"),
    .export_name = QStringLiteral("%1年%2学前班汇总数据库.edb"),
    .year_item = QStringLiteral("查看%1年"),
    .year_menu = QStringLiteral("浏览历年数据"),
    .failed_year_lookup_hides_window = true,
};

}  // namespace inspection::bureau_windows
