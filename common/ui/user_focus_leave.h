#pragma once

#include <QWidget>
#include <functional>

namespace inspection::ui {

// Runs action whenever the user moves the keyboard focus away from widget: Tab, Backtab, a mouse
// click on another control or a shortcut. A message box or a popup taking the focus, or the
// window losing it, is no such move, so a warning shown by one box's action never runs the
// action of the box that has just received the focus.
void on_user_focus_leave(QWidget* widget, std::function<void()> action);

}  // namespace inspection::ui
