#pragma once

#include <QDate>
#include <QTime>
#include <optional>

#include "common/ui/clock.h"

namespace inspection::test_support {

// A clock whose today, and once set its time of day, the test sets.
class FixedClock : public ui::Clock {
public:
    explicit FixedClock(QDate today) : today_(today) {}
    void set_today(QDate today) { today_ = today; }
    void set_time_of_day(QTime time) { time_of_day_ = time; }
    QDate today() const override { return today_; }
    // Until a time of day is set, the system's.
    QDateTime now() const override {
        return time_of_day_ ? QDateTime(today_, *time_of_day_) : Clock::now();
    }

private:
    QDate today_;
    std::optional<QTime> time_of_day_;
};

}  // namespace inspection::test_support
