/*
 * Describes kgsummary to the tests that run over both bureau programs, as one constant table of
 * field numbers, control names and message texts together with functions that make its window and
 * records. The tests receive a pointer to the table, call make_window, unit and full_record
 * through it and read the rest as data. The record from full_kindergarten and the texts in
 * full_record_choices belong together, since the latter say what the drop-downs show for the
 * former; a change to one needs the other.
 */
#include "kgsummary/main_window.h"

#include "bureau_windows/programs.h"

namespace inspection::bureau_windows {

namespace {

using test_support::field;

// Works in layers: a text in every field, then the fields that need a proper value, then the
// flags. A later layer overwrites an earlier one, so the order counts.
Record full_kindergarten() {
    Record record(kindergarten_field_count);
    for (int n = 1; n <= kindergarten_field_count; ++n) {
        record[n - 1] = QStringLiteral("值%1").arg(n);
    }
    field(record, kindergarten::district) = QStringLiteral("新设区");
    field(record, kindergarten::founding_date) = QStringLiteral("2010年9月1日");
    // Clears the texts from the first verdict to the last grade. The flags are set after this
    // loop, which would wipe those within its range.
    for (int n = kindergarten::verdicts.first; n <= kindergarten::grades.last; ++n) {
        field(record, n) = QString();
    }
    // These three flags give the three entries of full_record_choices: 基本合格, 小学附属幼儿园 and
    // 一级（县市区示范）园.
    field(record, kindergarten::verdict_basically_qualified) = QStringLiteral("1");
    field(record, kindergarten::nature_primary_school_annex) = QStringLiteral("1");
    field(record, kindergarten::grade_first) = QStringLiteral("1");
    return record;
}

}  // namespace

// The header's extern declaration gives this const external linkage; without it the tests could
// not link to it. The initializers must follow the member order of ProgramTraits. Box and field
// numbers do not run in step: 编辑框4 shows field 24 but 编辑框38 field 21. The empty imported_once goes
// with added_each, and the empty verdict_not_chosen means that saving without a choice is silent.
const ProgramTraits kgsummary_program{
    .name = "kgsummary",
    .make_window = make_window<kgsummary::MainWindow>,
    .field_count = kindergarten_field_count,
    .other_field_count = preschool_field_count,
    .statistics_file = false,
    .fields = {.district = kindergarten::district,
               .name = kindergarten::name,
               .key = kindergarten::code,
               .date = kindergarten::founding_date,
               .children = kindergarten::children,
               .verdicts = kindergarten::verdicts,
               .verdict_date = kindergarten::verdict_date},
    .unit = [](const QString& name, const QString& code,
               const QString& district) { return kgsummary::kindergarten(name, code, district); },
    .full_record = full_kindergarten,
    .noun = QStringLiteral("幼儿园"),
    .short_noun = QStringLiteral("园"),
    .record_groups = {"分组框1", "分组框2", "分组框3", "分组框5", "分组框6"},
    .box_fields = {{"编辑框1", 2},   {"编辑框2", 3},   {"编辑框3", 5},   {"编辑框38", 21},
                   {"编辑框39", 22}, {"编辑框40", 23}, {"编辑框4", 24},  {"编辑框5", 25},
                   {"编辑框6", 26},  {"编辑框7", 27},  {"编辑框8", 28},  {"编辑框9", 29},
                   {"编辑框10", 30}, {"编辑框11", 31}, {"编辑框32", 32}, {"编辑框12", 33},
                   {"编辑框13", 34}, {"编辑框20", 35}, {"编辑框22", 36}, {"编辑框14", 37},
                   {"编辑框15", 38}, {"编辑框16", 39}, {"编辑框17", 40}, {"编辑框18", 41},
                   {"编辑框19", 42}, {"编辑框27", 43}, {"编辑框28", 44}, {"编辑框31", 45},
                   {"编辑框33", 46}, {"编辑框29", 47}, {"编辑框30", 48}, {"编辑框34", 49}},
    .unused_boxes = {"编辑框21", "编辑框23", "编辑框24", "编辑框25", "编辑框26"},
    .figures = {kindergarten::site_area, kindergarten::security_staff},
    .full_record_choices = {{"组合框7", "基本合格"},
                            {"组合框4", "小学附属幼儿园"},
                            {"组合框6", "一级（县市区示范）园"}},
    .verdict_box = "组合框7",
    .verdict_button = "按钮5",
    .next_button = "按钮3",
    .previous_button = "按钮4",
    .query_button = "按钮1",
    .import_caption = "标签43",
    .browse_offers_verdict = true,
    .read_only_in_browse = numbered_controls(u"编辑框", 1, 34) +
                           numbered_controls(u"编辑框", 38, 40) + QStringList{"组合框1", "组合框6"},
    .editable_after_query = {"日期框1"},
    .read_only_in_verdict_mode = {},
    .editable_in_verdict_mode = {"日期框1"},
    .added_each = QStringLiteral("该园数据导入成功，请继续导入！"),
    .imported_once = QString(),
    .duplicate = QStringLiteral("该园数据已经导入，请不要重复导入！"),
    .not_found = QStringLiteral("未查询到类似幼儿园！"),
    .verdict_saved = QStringLiteral("确认该院为%1幼儿园，如果有误，可返回重新确认！"),
    .verdict_not_chosen = QString(),
    .nothing_shown = QStringLiteral("没有显示任何幼儿园的数据，年检结果没有保存！"),
    .export_name = QStringLiteral("%1年%2幼儿园汇总数据库.edb"),
    .year_item = QStringLiteral("查看%1年数据"),
    .year_menu = QStringLiteral("历年数据"),
    .failed_year_lookup_hides_window = false,
};

}  // namespace inspection::bureau_windows
