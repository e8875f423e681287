#include "kgfill/form_scroller.h"

#include <QApplication>
#include <QGroupBox>

namespace inspection::kgfill {

namespace {

// The margin around a control scrolled into view, as Qt keeps around a cursor.
constexpr int view_margin = 50;

// The surface the controls need: all of them, hidden ones too, with a margin to the right and
// below as wide as the one to the left and above.
QSize extent_of_controls(const QWidget& surface) {
    QRect controls;
    for (const QWidget* child : surface.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        controls |= child->geometry();
    }
    return {controls.right() + 1 + controls.left(), controls.bottom() + 1 + controls.top()};
}

}  // namespace

FormScroller::FormScroller(QWidget* surface, QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    // The keyboard goes from the last control of the form to the first, not to the scroller.
    setFocusPolicy(Qt::NoFocus);
    surface->setMinimumSize(extent_of_controls(*surface));
    setWidget(surface);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { show_whole(now); });
}

void FormScroller::show_whole(QWidget* focused) {
    if (!focused || !widget()->isAncestorOf(focused)) return;
    // The control as placed: the inner box of a drop-down or a date picker stands for it.
    QWidget* control = focused;
    while (control->parentWidget() != widget() &&
           !qobject_cast<QGroupBox*>(control->parentWidget())) {
        control = control->parentWidget();
    }
    // The whole rectangle: ensureWidgetVisible would show only a box's cursor.
    const QRect placed(control->mapTo(widget(), QPoint(0, 0)), control->size());
    ensureVisible(placed.center().x(), placed.center().y(), placed.width() / 2 + view_margin,
                  placed.height() / 2 + view_margin);
}

}  // namespace inspection::kgfill
