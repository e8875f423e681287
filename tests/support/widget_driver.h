#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <stdexcept>
#include <string>

namespace inspection::test_support {

// A control the test looked for by name and did not find. Thrown out of the test, which fails.
class MissingControl : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The control of the window named name (its objectName), of kind Control.
template <typename Control = QWidget>
Control& control(QWidget& window, const QString& name) {
    auto* found = window.findChild<Control*>(name);
    if (!found) throw MissingControl("no control of that kind named " + name.toStdString());
    return *found;
}

// Shows the window and makes it the active window, so that it receives the keyboard focus.
void show_and_activate(QWidget& window);

// Drives a window as its user does, with real input events: the focus moves with the reason a
// real move has, so loss-of-focus handlers run exactly as they do for the user.
class WidgetDriver {
public:
    explicit WidgetDriver(QMainWindow& window) : window_(window) {}

    // Puts the cursor into the edit box, selects its text and types text over it. Placing the
    // cursor is the test's own doing, not a move of the user: the box that had the focus runs
    // no handler. Leave the box with press_tab, press_backtab or click.
    void type_into(const QString& box, const QString& text);
    // Presses Tab (or Shift+Tab) on the control that has the focus.
    void press_tab();
    void press_backtab();
    // Clicks a control with the left mouse button: a button is pressed, a box takes the focus.
    void click(const QString& name);
    // Opens the drop-down with a click on its arrow, walks the list to the item with the arrow
    // keys and takes it with Return.
    void pick_item(const QString& drop_down, const QString& item);
    // Opens the menu that holds the item with a click, and the submenus on the way to it, and
    // clicks the item. An item no menu holds before it opens is looked for in the menus opened
    // one by one, as the user looks for it.
    void trigger_menu_item(const QString& item);
    // Opens the menu or submenu with the title, and the menus on the way to it, as the user does
    // to look at its items, and returns their texts; the menus close again.
    QStringList open_menu(const QString& title);
    // The name of the control that has the keyboard focus, or of the nearest named control that
    // holds it (the box of a drop-down); empty when nothing has it.
    QString focused_control() const;

private:
    QMainWindow& window_;
};

}  // namespace inspection::test_support
