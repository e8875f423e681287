/*
 * Builds the three menus of the bar and hands back the actions that commands bind to; nothing is
 * connected here. Items without a command are added disabled, and their actions are not returned,
 * so callers cannot reach them through the result.
 */
#include "pssummary/main_menu.h"

namespace inspection::pssummary {

namespace {

void add_disabled_item(QMenu* menu, const QString& text) {
    menu->addAction(text)->setEnabled(false);
}

}  // namespace

MainMenu build_main_menu(QMenuBar* menu_bar) {
    // Value-initialised, so a member that is not assigned below is null rather than indeterminate.
    MainMenu items{};
    QMenu* data = menu_bar->addMenu(QStringLiteral("数据处理"));
    items.import_data = data->addAction(QStringLiteral("数据导入"));
    items.verdict_operation = data->addAction(QStringLiteral("年检操作"));
    add_disabled_item(data, QStringLiteral("数据统计"));
    add_disabled_item(data, QStringLiteral("数据填报"));
    items.exit_system = data->addAction(QStringLiteral("退出系统"));

    QMenu* history = menu_bar->addMenu(QStringLiteral("历史数据"));
    items.browse_year_data = history->addMenu(QStringLiteral("浏览历年数据"));
    // The array's size sets the number of year items: i runs from 0 to 7, which gives 查看2015年
    // first and 查看2022年 last.
    for (int i = 0; i < int(items.view_year_data.size()); ++i) {
        items.view_year_data[i] = items.browse_year_data->addAction(
            QStringLiteral("查看%1年").arg(MainMenu::first_archive_year + i));
    }

    QMenu* files = menu_bar->addMenu(QStringLiteral("文件操作"));
    items.browse_data = files->addAction(QStringLiteral("浏览数据"));
    items.query_data = files->addAction(QStringLiteral("查询数据"));
    add_disabled_item(files, QStringLiteral("修改数据"));
    items.export_summary_file = files->addAction(QStringLiteral("导出上报数据库"));
    items.export_summary_workbook = files->addAction(QStringLiteral("导出汇总Excel表格"));
    items.export_statistics_workbook = files->addAction(QStringLiteral("导出统计Excel表格"));
    return items;
}

}  // namespace inspection::pssummary
