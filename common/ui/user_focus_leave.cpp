/*
 * Runs a callback when the user moves focus off a widget, by an event filter that has the widget
 * as parent and so is deleted with it.
 */
#include "common/ui/user_focus_leave.h"

#include <QFocusEvent>

namespace inspection::ui {

namespace {

class UserFocusLeave : public QObject {
public:
    UserFocusLeave(QWidget* widget, std::function<void()> action)
        : QObject(widget), action_(std::move(action)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) {
            switch (static_cast<QFocusEvent*>(event)->reason()) {
                case Qt::TabFocusReason:
                case Qt::BacktabFocusReason:
                case Qt::MouseFocusReason:
                case Qt::ShortcutFocusReason:
                    action_();
                    break;
                default:
                    break;
            }
        }
        // False passes the event on, so the widget still handles its own loss of focus.
        return false;
    }

private:
    std::function<void()> action_;
};

}  // namespace

void on_user_focus_leave(QWidget* widget, std::function<void()> action) {
    widget->installEventFilter(new UserFocusLeave(widget, std::move(action)));
}

}  // namespace inspection::ui
