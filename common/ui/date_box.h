#pragma once

#include <QDateEdit>
#include <optional>

#include "common/ui/clock.h"

namespace inspection::ui {

// The founding-date picker 日期框1. Besides a date it can show no date at all, for a record
// whose founding date is empty or no date text: the form then shows a blank picker rather than
// a date nobody entered, and the record keeps having no date until the user picks one.
class DateBox : public QDateEdit {
public:
    // Starts on today's date.
    DateBox(const Clock& clock, QWidget* parent);

    std::optional<QDate> shown_date() const;
    void show_date(const std::optional<QDate>& date);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    const Clock& clock_;
};

}  // namespace inspection::ui
