#pragma once

#include "common/ui/clock.h"

namespace inspection::ui {

class SystemClock : public Clock {
public:
    QDate today() const override { return QDate::currentDate(); }
};

}  // namespace inspection::ui
