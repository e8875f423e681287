#pragma once

#include <QScrollArea>

namespace inspection::kgfill {

// The window's scrolling surface. The controls stand at their places on it; a window smaller
// than they need scrolls them, and the control that takes the keyboard focus is scrolled into
// view whole (a box, a drop-down, the date picker, the save button), not only its cursor. A
// larger window leaves them where they stand.
class FormScroller : public QScrollArea {
public:
    // Takes surface, whose controls are all placed on it already.
    FormScroller(QWidget* surface, QWidget* parent);

private:
    void show_whole(QWidget* focused);
};

}  // namespace inspection::kgfill
