#include "common/ui/later_year_items.h"

#include <QAction>
#include <optional>
#include <set>

namespace inspection::ui {

namespace {

// The year a later year's item shows, kept in its data; the fixed items carry none.
std::optional<int> later_year_of(const QAction* action) {
    if (!action->data().isValid()) return std::nullopt;
    return action->data().toInt();
}

std::set<int> later_archive_years(const ProgramLayout& layout, const Clock& clock) {
    std::set<int> years;
    const int current_year = clock.today().year();
    for (const int year : layout.archive_years()) {
        if (year > last_fixed_archive_year && year <= current_year) years.insert(year);
    }
    return years;
}

// Keeps the items of the years still wanted as they are, so that an item the user is about to
// click stays the same action, drops the others and adds the missing ones in year order.
void update_later_year_items(QMenu* menu, const QString& pattern, const std::set<int>& wanted,
                             const std::function<void(int)>& view_year) {
    std::set<int> shown;
    for (QAction* action : menu->actions()) {
        const std::optional<int> year = later_year_of(action);
        if (!year) continue;
        if (wanted.contains(*year)) {
            shown.insert(*year);
        } else {
            delete action;
        }
    }
    for (const int year : wanted) {
        if (shown.contains(year)) continue;
        QAction* before = nullptr;
        for (QAction* action : menu->actions()) {
            const std::optional<int> other = later_year_of(action);
            if (other && *other > year) {
                before = action;
                break;
            }
        }
        auto* item = new QAction(pattern.arg(year), menu);
        item->setData(year);
        QObject::connect(item, &QAction::triggered, menu, [view_year, year] { view_year(year); });
        menu->insertAction(before, item);
    }
}

}  // namespace

void add_later_year_items(QMenu* menu, const QString& pattern, const ProgramLayout& layout,
                          const Clock& clock, std::function<void(int year)> view_year) {
    QObject::connect(menu, &QMenu::aboutToShow, menu,
                     [menu, pattern, &layout, &clock, view_year = std::move(view_year)] {
                         update_later_year_items(menu, pattern, later_archive_years(layout, clock),
                                                 view_year);
                     });
}

}  // namespace inspection::ui
