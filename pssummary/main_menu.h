#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <array>

namespace inspection::pssummary {

// The menu bar's enabled items, for the commands to bind to. The items 数据统计, 数据填报 and
// 修改数据 are in the menus too, disabled for the whole run; nothing binds to them. No item has
// a keyboard shortcut.
struct MainMenu {
    // 数据处理
    QAction* import_data;
    QAction* verdict_operation;
    QAction* exit_system;
    // 历史数据: the submenu 浏览历年数据 with 查看2015年 to 查看2022年
    static constexpr int first_archive_year = 2015;
    QMenu* browse_year_data;
    std::array<QAction*, 8> view_year_data;
    // 文件操作
    QAction* browse_data;
    QAction* query_data;
    QAction* export_summary_file;
    QAction* export_summary_workbook;
    QAction* export_statistics_workbook;
};

// Fills the menu bar with the three menus 数据处理, 历史数据 and 文件操作.
MainMenu build_main_menu(QMenuBar* menu_bar);

}  // namespace inspection::pssummary
