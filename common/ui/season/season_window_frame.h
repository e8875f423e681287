#pragma once

#include <QString>

#include "common/ui/season/season_work.h"

class QAbstractItemModel;
class QBoxLayout;
class QPushButton;
class QTableView;
class QWidget;

namespace inspection::ui {

// Makes window a window of the season's work: a window of its own beside the main window, gone
// when closed, its object name and title name.
void frame_season_window(QWidget& window, const QString& name);

// A push button named by its text, added to a row of buttons.
QPushButton* add_button(QBoxLayout& row, const QString& text);

// A result view of a season window: the rows in the order given until the user sorts them by a
// click on a header, the columns as wide as their texts whenever the rows change.
QTableView* make_list_view(QWidget* parent, const QString& name, QAbstractItemModel* model);

// Opens the season window named name, or brings it to the front when it is open. A new Window
// shows once its first refresh() has read what it shows; when that fails (and told why), it is
// gone again.
template <typename Window>
void open_season_window(SeasonWork& work, const QString& name) {
    if (QWidget* open = work.open_window(name)) {
        work.show_window(open);
        return;
    }
    auto* window = new Window(work);
    if (!window->refresh()) {
        delete window;
        return;
    }
    work.show_window(window);
}

}  // namespace inspection::ui
