#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <array>

#include "common/ui/later_year_items.h"

namespace inspection::kgfill {

// The menu bar's items, for the commands to bind to. No item has a keyboard shortcut.
struct MainMenu {
    // 数据处理
    QAction* import_data;
    QAction* fill_in_data;
    QAction* exit_system;
    // 历史数据: 查看2015年数据 to 查看2022年数据, and the later archived years after them
    static constexpr QStringView view_year_text = u"查看%1年数据";  // %1 the year
    QMenu* history;
    std::array<QAction*, ui::fixed_archive_year_count> view_year_data;
    // 文件操作
    QAction* view_data;
    QAction* modify_data;
    QAction* export_submission_data;
    QAction* generate_excel_report;
    QAction* check_filling;  // after the items of 文件操作 that were there before it
};

// Fills the menu bar with the three menus 数据处理, 历史数据 and 文件操作.
MainMenu build_main_menu(QMenuBar* menu_bar);

}  // namespace inspection::kgfill
