#pragma once

#include "common/ui/clock.h"

namespace inspection::ui {

class SystemClock : public Clock {
public:
    QDate today() const override { return QDate::currentDate(); }
    // Read at once: the day and the time of day from two readings may straddle midnight.
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

}  // namespace inspection::ui
