#pragma once

#include <QDate>

#include "common/ui/clock.h"

namespace inspection::test_support {

// A clock whose today the test sets.
class FixedClock : public ui::Clock {
public:
    explicit FixedClock(QDate today) : today_(today) {}
    void set_today(QDate today) { today_ = today; }
    QDate today() const override { return today_; }

private:
    QDate today_;
};

}  // namespace inspection::test_support
