#include "common/ui/date_box.h"

#include <QCalendarWidget>
#include <QEvent>

namespace inspection::ui {

namespace {

// The picker's lowest date stands for "no date"; no kindergarten was founded on it.
const QDate no_date(1900, 1, 1);

}  // namespace

DateBox::DateBox(const Clock& clock, QWidget* parent) : QDateEdit(parent), clock_(clock) {
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("yyyy年M月d日"));
    setMinimumDate(no_date);
    setSpecialValueText(QStringLiteral(" "));
    setDate(clock_.today());
    calendarWidget()->installEventFilter(this);
}

std::optional<QDate> DateBox::shown_date() const {
    if (date() == no_date) return std::nullopt;
    return date();
}

void DateBox::show_date(const std::optional<QDate>& date) { setDate(date.value_or(no_date)); }

bool DateBox::eventFilter(QObject* watched, QEvent* event) {
    // A blank picker opens its calendar on the current month, not on the stand-in date.
    if (watched == calendarWidget() && event->type() == QEvent::Show && !shown_date()) {
        const QDate today = clock_.today();
        calendarWidget()->setCurrentPage(today.year(), today.month());
    }
    return QDateEdit::eventFilter(watched, event);
}

bool DateBox::focusNextPrevChild(bool next) {
    // A blank picker has no sections to step through: Tab moves on as from any other box.
    if (!shown_date()) return QWidget::focusNextPrevChild(next);
    return QDateEdit::focusNextPrevChild(next);
}

}  // namespace inspection::ui
