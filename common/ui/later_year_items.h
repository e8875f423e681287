#pragma once

#include <QMenu>
#include <QString>
#include <functional>

#include "common/record/program_layout.h"
#include "common/ui/clock.h"

namespace inspection::ui {

// The archive years every window offers with an item of its own from the start.
inline constexpr int first_archive_year = 2015;
inline constexpr int last_fixed_archive_year = 2022;
inline constexpr int fixed_archive_year_count = last_fixed_archive_year - first_archive_year + 1;

// After the fixed year items of menu, one item for each later year up to the clock's year that
// has an archive in the layout's 历年数据, its text made from pattern with %1 for the year, and
// view_year called with the year when it is triggered. The years are read each time the menu
// opens, so that an archive made a moment ago shows at once and one removed loses its item.
void add_later_year_items(QMenu* menu, const QString& pattern, const ProgramLayout& layout,
                          const Clock& clock, std::function<void(int year)> view_year);

}  // namespace inspection::ui
