#pragma once

#include <QString>

class QBoxLayout;
class QPushButton;
class QWidget;

namespace inspection::ui {

// Makes window a window of the season's work: a window of its own beside the main window, gone
// when closed, its object name and title name.
void frame_season_window(QWidget& window, const QString& name);

// A push button named by its text, added to a row of buttons.
QPushButton* add_button(QBoxLayout& row, const QString& text);

}  // namespace inspection::ui
