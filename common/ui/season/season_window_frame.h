#pragma once

#include <QRect>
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

// A result view of a season window over a ResultTableModel, directly or through a
// ResultSortFilter: the rows in the order given until the user sorts them by a click on a header,
// the columns fitted to their widest texts whenever the rows change.
QTableView* make_list_view(QWidget* parent, const QString& name, QAbstractItemModel* model);

// Where a season window of that size goes beside the main window's frame within room (the
// screen's free area): to its right, narrowed down to minimum width when that makes it fit, so
// that the record the main window shows is not hidden behind it; where the room is narrower
// still, at the right edge of the room.
QRect place_beside(QSize size, int minimum_width, const QRect& main_frame, const QRect& room);
// Moves a season window there, beside the main window.
void move_beside(QWidget& window, const QWidget& main);

// Opens the season window named name, or brings it to the front when it is open. A new Window
// shows at once and reads what it shows with refresh(), on a worker; when its first reading
// fails, it tells why and closes.
template <typename Window>
void open_season_window(SeasonWork& work, const QString& name) {
    if (QWidget* open = work.open_window(name)) {
        work.show_window(open);
        return;
    }
    auto* window = new Window(work);
    window->refresh();
    work.show_window(window);
}

// What a season window's status says while it reads what it shows for the first time.
QString reading_text();

// Tells why a season window could not read what it shows; a window that has shown nothing yet
// closes first.
void tell_unread(QWidget& window, bool shown_before, Dialogs& dialogs, const QString& reason);

}  // namespace inspection::ui
