#pragma once

#include <QAction>
#include <QMenuBar>
#include <array>

namespace inspection::kgsummary {

// The menu bar's enabled items, for the commands to bind to. The items 数据统计, 数据处理 and
// 修改数据 are in the menus too, disabled for the whole run; nothing binds to them. No item has
// a keyboard shortcut.
struct MainMenu {
    // 数据处理
    QAction* import_data;
    QAction* verdict_operation;
    QAction* exit_system;
    // 历年数据: 查看2015年数据 to 查看2022年数据
    static constexpr int first_archive_year = 2015;
    std::array<QAction*, 8> view_year_data;
    // 文件操作
    QAction* browse_data;
    QAction* query_data;
    QAction* export_summary_file;
    QAction* export_summary_workbook;
    QAction* export_statistics_workbook;
};

// Fills the menu bar with the three menus 数据处理, 历年数据 and 文件操作.
MainMenu build_main_menu(QMenuBar* menu_bar);

}  // namespace inspection::kgsummary
