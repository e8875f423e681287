/*
 * Fits the shared bureau window to the kindergarten summary. window_layout supplies the texts,
 * geometry and menus, while bureau_panels hands the base class the widgets it drives and ties
 * record fields to them. The base class receives bureau_panels as a template argument, and the two
 * overrides at the end adjust the record panel for this window.
 */
#include "kgsummary/main_window.h"

#include "common/record/kindergarten_fields.h"
#include "common/ui/kindergarten_boxes.h"

namespace inspection::kgsummary {

namespace {

using ui::BureauCommand;

// The edit boxes of the record panel and the fields they show.
constexpr auto box_fields = ui::kindergarten_box_fields(38);

// Drop-downs are numbered apart from the edit boxes: drop_down(1) and box(1) are different
// controls.
constexpr int district_box = 1;
constexpr int nature_box = 4;
constexpr int grade_box = 6;
constexpr int verdict_box = 7;
// The display leaves the record's boxes 编辑框1 to 编辑框34 disabled: the bureau only reads them.
constexpr int last_read_only_box = 34;

// An entry with std::nullopt has no command behind it. The %1 in the archive menu's pattern stands
// for the year, as in 查看2015年数据. The designated initialisers must keep the order in which the
// members are declared.
ui::BureauWindowLayout window_layout() {
    return {
        .caption = QStringLiteral("青岚市教育局幼儿园年检汇总系统Ver2.0") +
                   QString(10, QLatin1Char(' ')) + QStringLiteral("技术支持：青岚市教育局信息中心"),
        .geometry = QRect(50, 50, 782, 635),
        .welcome_text = QString(13, QLatin1Char(' ')) + QStringLiteral("欢迎使用\n\n") +
                        QStringLiteral("青岚市教育局幼儿园年检填报汇总系统\n\n") +
                        QString(12, QLatin1Char(' ')) + QStringLiteral("教育局专版\n"),
        .welcome = QRect(88, 153, 600, 199),
        .import_panel = {"标签43", QRect(102, 226, 204, 32), QRect(109, 283, 456, 37),
                         QRect(581, 285, 107, 35)},
        .menus = {{QStringLiteral("数据处理"),
                   {{QStringLiteral("数据导入"), BureauCommand::import_data},
                    {QStringLiteral("年检操作"), BureauCommand::verdict_operation},
                    {QStringLiteral("数据统计"), std::nullopt},
                    {QStringLiteral("数据处理"), std::nullopt},
                    {QStringLiteral("退出系统"), BureauCommand::exit_system}}},
                  ui::year_archive_menu(QStringLiteral("历年数据"), QStringLiteral("查看%1年数据")),
                  {QStringLiteral("文件操作"),
                   {{QStringLiteral("浏览数据"), BureauCommand::browse_data},
                    {QStringLiteral("查询数据"), BureauCommand::query_data},
                    {QStringLiteral("修改数据"), std::nullopt},
                    {QStringLiteral("导出上报数据库"), BureauCommand::export_summary_file},
                    {QStringLiteral("导出汇总Excle表格"), BureauCommand::export_summary_workbook},
                    {QStringLiteral("导出统计Excle表格"),
                     BureauCommand::compute_district_statistics}}}},
        .exit_question = QStringLiteral("请保存数据后退出！是否要退出？"),
        .exit_buttons = ui::Buttons::yes_no};
}

}  // namespace

MainWindow::MainWindow(const QString& program_dir, ui::Dialogs& dialogs, ui::Clock& clock,
                       QWidget* parent)
    : BureauWindowWith(program_dir, bureau::kindergarten_summary(), window_layout(), dialogs, clock,
                       parent) {}

// Collects plain pointers to widgets that the two panels created; nothing is built or shown here,
// so both panels must be complete before the call.
ui::BureauPanels bureau_panels(RecordPanel& record, QueryPanel& query) {
    ui::BureauPanels panels{
        .record_groups = {record.groups().begin(), record.groups().end()},
        .read_only = {record.drop_down(district_box), record.drop_down(grade_box)},
        .previous = record.previous_button(),
        .next = record.next_button(),
        .verdict = record.drop_down(verdict_box),
        .store_verdict = record.confirm_button(),
        .query_group = query.group(),
        .name_box = query.name_box(),
        .code_box = query.code_box(),
        .find = query.find_button()};
    // Together with the two drop-downs above this makes 36 read-only controls. Boxes 38 to 40 are
    // not listed because RecordPanel disables them when it is built.
    for (int box = 1; box <= last_read_only_box; ++box) panels.read_only.push_back(record.box(box));

    // A reference into panels, so the bindings added below are part of the value returned.
    ui::RecordDisplay& display = panels.display;
    display.add_free_text(kindergarten::district, record.drop_down(district_box));
    display.add_date(kindergarten::founding_date, record.founding_date());
    // box_fields is made with 38, the number RecordPanel passes as first_area_box; the two must
    // agree or area fields would be bound to the wrong boxes.
    for (const ui::BoxField& entry : box_fields)
        display.add_text(entry.field, record.box(entry.box));
    display.add_flag_group(kindergarten::verdicts, record.drop_down(verdict_box));
    // The window lists fewer natures than the record knows: the box names the stored one.
    display.add_flag_name(kindergarten::natures, record.drop_down(nature_box),
                          kindergarten::nature_items());
    display.add_flag_group(kindergarten::grades, record.drop_down(grade_box));
    return panels;
}

void MainWindow::record_panel_shown() {
    // RecordPanel's constructor hides this button, so it stays out of sight until a display shows
    // it here. The step buttons then move to x 80 and 150 and keep their height in the row.
    record_panel_.confirm_button()->show();
    record_panel_.place_step_buttons();
}

void MainWindow::verdict_operation_shown() {
    // The nature box is missing from the read_only list above, so it has to be disabled separately
    // here.
    record_panel_.drop_down(nature_box)->setEnabled(false);
}

}  // namespace inspection::kgsummary
