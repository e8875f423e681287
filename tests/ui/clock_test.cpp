// The clock the windows read the day and the moment from.
#include <gtest/gtest.h>

#include "common/ui/clock.h"
#include "common/ui/system_clock.h"

namespace inspection::ui {
namespace {

// A clock that gives only the day, as one written before the moment was asked for.
class DayClock : public Clock {
public:
    QDate today() const override { return QDate(2003, 4, 5); }
};

TEST(ClockTest, ByDefaultTheMomentIsTodayAtTheSystemsTimeOfDay) {
    const DayClock clock;
    const QTime before = QTime::currentTime();
    const QDateTime now = clock.now();
    const QTime after = QTime::currentTime();
    EXPECT_EQ(now.date(), QDate(2003, 4, 5));
    if (after < before) GTEST_SKIP() << "midnight passed while reading the time";
    EXPECT_GE(now.time(), before);
    EXPECT_LE(now.time(), after);
}

TEST(ClockTest, TheSystemClocksMomentIsTheSystemsDateAndTime) {
    const SystemClock clock;
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime now = clock.now();
    const QDateTime after = QDateTime::currentDateTime();
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
}

}  // namespace
}  // namespace inspection::ui
