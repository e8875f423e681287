/*
 * Builds the menu bar and hands back pointers to the items; nothing is bound here, MainWindow
 * connects them to the commands. The menus own the actions, so the pointers hold only while the
 * menu bar lives.
 */
#include "kgfill/main_menu.h"

#include <QMenu>

namespace inspection::kgfill {

MainMenu build_main_menu(QMenuBar* menu_bar) {
    MainMenu items{};
    QMenu* data = menu_bar->addMenu(QStringLiteral("数据处理"));
    items.import_data = data->addAction(QStringLiteral("导入数据"));
    items.fill_in_data = data->addAction(QStringLiteral("数据填报"));
    items.exit_system = data->addAction(QStringLiteral("退出系统"));

    items.history = menu_bar->addMenu(QStringLiteral("历史数据"));
    // Item i stands for first_archive_year + i. MainWindow repeats this sum when it connects the
    // items, so a change to one must be made in both, or an item would open another year than it
    // names.
    for (int i = 0; i < int(items.view_year_data.size()); ++i) {
        items.view_year_data[i] = items.history->addAction(
            MainMenu::view_year_text.toString().arg(ui::first_archive_year + i));
    }

    QMenu* files = menu_bar->addMenu(QStringLiteral("文件操作"));
    items.view_data = files->addAction(QStringLiteral("查看数据"));
    items.modify_data = files->addAction(QStringLiteral("修改数据"));
    items.export_submission_data = files->addAction(QStringLiteral("导出上报数据"));
    items.generate_excel_report = files->addAction(QStringLiteral("生成Excel报表"));
    items.check_filling = files->addAction(QStringLiteral("填报检查"));
    return items;
}

}  // namespace inspection::kgfill
