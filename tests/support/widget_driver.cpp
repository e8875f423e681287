#include "support/widget_driver.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <vector>

namespace inspection::test_support {

namespace {

void settle() { QApplication::processEvents(); }

// Types text into a widget: ASCII as key presses, other characters as the commits of an input
// method, the way Chinese text arrives.
void type_text(QWidget* widget, const QString& text) {
    for (const QChar character : text) {
        if (character.unicode() < 0x80) {
            QTest::keyClick(widget, char(character.unicode()));
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(character));
            QApplication::sendEvent(widget, &commit);
        }
    }
}

// The entries to click in an open menu to reach item: the submenus that hold it, then the item
// itself; empty when the menu does not hold it.
std::vector<QAction*> path_to(const QMenu& menu, const QString& item) {
    for (QAction* action : menu.actions()) {
        if (action->text() == item) return {action};
        if (action->menu()) {
            std::vector<QAction*> path = path_to(*action->menu(), item);
            if (!path.empty()) {
                path.insert(path.begin(), action);
                return path;
            }
        }
    }
    return {};
}

// Opens menu, and each submenu in it in turn, until one of them holds item: the user looks so for
// an item a menu makes only as it opens. The menus close again. Whether one held it.
bool look_into(QMenu& menu, const QString& item) {
    menu.popup(QPoint(0, 0));
    settle();
    bool found = !path_to(menu, item).empty();
    for (QAction* action : menu.actions()) {
        if (found) break;
        if (action->menu()) found = look_into(*action->menu(), item);
    }
    menu.hide();
    settle();
    return found;
}

// The menus from a menu of the bar to the menu or submenu with the title; empty when none has
// it.
std::vector<QMenu*> menus_to(const QList<QAction*>& actions, const QString& title) {
    for (QAction* action : actions) {
        QMenu* menu = action->menu();
        if (!menu) continue;
        if (action->text() == title) return {menu};
        std::vector<QMenu*> chain = menus_to(menu->actions(), title);
        if (!chain.empty()) {
            chain.insert(chain.begin(), menu);
            return chain;
        }
    }
    return {};
}

QWidget* focus_or_fail() {
    QWidget* focused = QApplication::focusWidget();
    if (!focused) throw MissingControl("no control has the keyboard focus");
    return focused;
}

}  // namespace

void show_and_activate(QWidget& window) {
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) {
        throw MissingControl("the window under test did not become active");
    }
}

void WidgetDriver::type_into(const QString& box, const QString& text) {
    auto& edit = control<QLineEdit>(window_, box);
    edit.setFocus(Qt::OtherFocusReason);
    settle();
    if (QApplication::focusWidget() != &edit) {
        throw MissingControl("no keyboard focus for " + box.toStdString());
    }
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Backspace);
    type_text(&edit, text);
    settle();
}

void WidgetDriver::press_tab() {
    QTest::keyClick(focus_or_fail(), Qt::Key_Tab);
    settle();
}

void WidgetDriver::press_backtab() {
    QTest::keyClick(focus_or_fail(), Qt::Key_Backtab, Qt::ShiftModifier);
    settle();
}

void WidgetDriver::click(const QString& name) {
    QTest::mouseClick(&control(window_, name), Qt::LeftButton);
    settle();
}

void WidgetDriver::pick_item(const QString& drop_down, const QString& item) {
    auto& box = control<QComboBox>(window_, drop_down);
    const int index = box.findText(item);
    if (index < 0)
        throw MissingControl("no item " + item.toStdString() + " in " + drop_down.toStdString());
    // The arrow at the right end opens the list, also of a drop-down that takes free text.
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(box.width() - 4, box.height() / 2));
    settle();
    QAbstractItemView* list = box.view();
    if (!list->isVisible()) throw MissingControl("a click did not open " + drop_down.toStdString());
    // In the open list the keys walk to the item, and Return takes it.
    QTest::keyClick(list, Qt::Key_Home);
    for (int step = 0; step < index; ++step) QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    settle();
    if (box.currentIndex() != index || list->isVisible()) {
        throw MissingControl("the item " + item.toStdString() + " could not be picked");
    }
}

void WidgetDriver::trigger_menu_item(const QString& item) {
    QMenu* menu = nullptr;
    for (QAction* title : window_.menuBar()->actions()) {
        if (!menu && title->menu() && !path_to(*title->menu(), item).empty()) menu = title->menu();
    }
    for (QAction* title : window_.menuBar()->actions()) {
        if (!menu && title->menu() && look_into(*title->menu(), item)) menu = title->menu();
    }
    if (!menu) throw MissingControl("no menu item " + item.toStdString());
    menu->popup(window_.mapToGlobal(QPoint(0, 0)));
    settle();
    for (QAction* action : path_to(*menu, item)) {
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        settle();
        if (QMenu* submenu = action->menu()) {
            // A clicked submenu opens after a short delay, as it does for the user.
            if (!QTest::qWaitFor([submenu] { return submenu->isVisible(); })) {
                throw MissingControl("the submenu " + action->text().toStdString() +
                                     " did not open");
            }
            menu = submenu;
        }
    }
}

QStringList WidgetDriver::open_menu(const QString& title) {
    const std::vector<QMenu*> chain = menus_to(window_.menuBar()->actions(), title);
    if (chain.empty()) throw MissingControl("no menu " + title.toStdString());
    for (QMenu* menu : chain) {
        menu->popup(window_.mapToGlobal(QPoint(0, 0)));
        settle();
    }
    QStringList items;
    for (const QAction* action : chain.back()->actions()) items << action->text();
    for (auto menu = chain.rbegin(); menu != chain.rend(); ++menu) (*menu)->hide();
    settle();
    return items;
}

QString WidgetDriver::focused_control() const {
    for (QWidget* widget = QApplication::focusWidget(); widget; widget = widget->parentWidget()) {
        const QString name = widget->objectName();
        // Qt's own inner widgets bear names starting "qt_".
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_"))) return name;
    }
    return {};
}

}  // namespace inspection::test_support
