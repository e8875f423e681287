/*
 * Fits the shared bureau window to the preschool-class summary. The constructor hands the base its
 * layout and services, bureau_panels tells it which control plays which role and which field each
 * one shows, and the overrides act at single moments such as an import, a year lookup or the
 * writing of a workbook. The verdict drop-down is kept off the read-only list because
 * enable_verdict opens it later.
 */
#include "pssummary/main_window.h"

#include <QFile>
#include <QFileInfo>

#include "common/files/safe_file_name.h"
#include "pssummary/preschool_boxes.h"

namespace inspection::pssummary {

namespace {

using ui::BureauCommand;

// These are the control numbers RecordPanel uses, so 1 stands for 组合框1; they have to change
// together with the numbers given out there.
constexpr int district_box = 1;
// The drop-downs 属地 and 取得办班许可证 show no field and stay read-only.
constexpr int locality_box = 2;
constexpr int licence_box = 3;
constexpr int verdict_box = 4;
// Edit boxes count from 1, so loops up to this number include it.
constexpr int last_box = 17;

// Each menu entry pairs its text with a command, and std::nullopt marks an entry that has none.
// The designated initialisers have to stay in the order in which the layout type declares its
// members, or the code does not compile.
ui::BureauWindowLayout window_layout() {
    return {
        .caption = QStringLiteral("青岚市教育局学前班年检汇总系统Ver2.0") +
                   QString(13, QLatin1Char(' ')) + QStringLiteral("技术支持：青岚市教育局信息中心"),
        .geometry = QRect(50, 50, 782, 541),
        .welcome_text = QString(13, QLatin1Char(' ')) + QStringLiteral("欢迎使用\n\n") +
                        QStringLiteral("青岚市教育局学前班年检填报汇总系统\n") +
                        QString(13, QLatin1Char(' ')) + QStringLiteral("\n") +
                        QString(12, QLatin1Char(' ')) + QStringLiteral("教育局专版\n"),
        .welcome = QRect(85, 100, 600, 184),
        .import_panel = {"标签46", QRect(105, 149, 204, 32), QRect(104, 190, 456, 37),
                         QRect(584, 192, 107, 35)},
        .menus = {{QStringLiteral("数据处理"),
                   {{QStringLiteral("数据导入"), BureauCommand::import_data},
                    {QStringLiteral("年检操作"), BureauCommand::verdict_operation},
                    {QStringLiteral("数据统计"), std::nullopt},
                    {QStringLiteral("数据填报"), std::nullopt},
                    {QStringLiteral("退出系统"), BureauCommand::exit_system}}},
                  ui::year_archive_menu(QStringLiteral("历史数据"), QStringLiteral("查看%1年"),
                                        QStringLiteral("浏览历年数据"), true),
                  {QStringLiteral("文件操作"),
                   {{QStringLiteral("浏览数据"), BureauCommand::browse_data},
                    {QStringLiteral("查询数据"), BureauCommand::query_data},
                    {QStringLiteral("修改数据"), std::nullopt},
                    {QStringLiteral("导出上报数据库"), BureauCommand::export_summary_file},
                    {QStringLiteral("导出汇总Excel表格"), BureauCommand::export_summary_workbook},
                    {QStringLiteral("导出统计Excel表格"),
                     BureauCommand::compute_district_statistics}}}},
        // The reminder ends the program whatever the answer.
        .exit_question = QStringLiteral("请保存数据后退出！"),
        .exit_buttons = ui::Buttons::ok};
}

}  // namespace

MainWindow::MainWindow(const QString& program_dir, ui::Dialogs& dialogs, ui::Clock& clock,
                       QWidget* parent)
    : BureauWindowWith(program_dir, bureau::preschool_summary(), window_layout(), dialogs, clock,
                       parent) {}

// The base class takes this function as a template argument, so its signature has to keep matching
// what BureauWindowWith expects.
ui::BureauPanels bureau_panels(RecordPanel& record, QueryPanel& query) {
    // The two iterators belong to one vector only because groups() returns a reference; returned
    // by value, they would come from two different temporaries.
    ui::BureauPanels panels{
        .record_groups = {record.groups().begin(), record.groups().end()},
        .read_only = {record.drop_down(district_box), record.drop_down(locality_box),
                      record.drop_down(licence_box), record.opening_date()},
        .previous = record.previous_button(),
        .next = record.next_button(),
        .verdict = record.drop_down(verdict_box),
        .store_verdict = record.save_button(),
        .query_group = query.group(),
        .name_box = query.name_box(),
        .find = query.find_button()};
    // Covers 编辑框12 to 编辑框14 as well, which show no field but must not be typed into either.
    for (int box = 1; box <= last_box; ++box) panels.read_only.push_back(record.box(box));

    ui::RecordDisplay& display = panels.display;
    display.add_free_text(preschool::district, record.drop_down(district_box));
    display.add_date(preschool::opening_date, record.opening_date());
    display.add_flag_group(preschool::verdicts, record.drop_down(verdict_box));
    // The table names the box for each field because the numbers are not continuous: 编辑框11 is
    // followed by 编辑框15.
    for (const ui::BoxField& entry : preschool_box_fields) {
        display.add_text(entry.field, record.box(entry.box));
    }
    return panels;
}

// The record panel is built with this button hidden and this drop-down disabled; both are needed
// before a verdict can be stored.
void MainWindow::enable_verdict() {
    record_panel_.save_button()->show();
    record_panel_.drop_down(verdict_box)->setEnabled(true);
}

// A failed removal is not worth a message.
void MainWindow::before_import() {
    // In 2022 this looks up the archive of 2021; without one there is no file name to go by, and
    // nothing is removed.
    const ProgramLayout& layout = bureau().layout();
    const std::optional<QString> archive = layout.year_archive(clock().today().year() - 1);
    if (!archive) return;
    // Only the last part of the archive's path is kept and then joined to the data directory, so
    // the removal hits the copy there and not the archive itself.
    const QString name = QFileInfo(*archive).fileName();
    if (is_safe_file_name(name)) QFile::remove(layout.in_data_dir(name));
}

void MainWindow::before_year_lookup() {
    hide_all_panels();
    bureau().forget_shown_record();
}

void MainWindow::workbook_writing(bool writing) {
    QLabel* progress = record_panel_.progress_label();
    // Set before the early return, so that the call with false takes the label away. The label is
    // seen only while 分组框2 shows, since its carrier follows that group.
    progress->setVisible(writing);
    if (!writing) return;
    // The import panel goes for good; the label goes again also when the workbook fails.
    hide_import_panel();
    // The label has to reach the screen before the work blocks the window.
    progress->repaint();
}

}  // namespace inspection::pssummary
