// A window's reading on a worker: only the newest arrives, none once the window is gone, a
// renewal waits for the window to be shown and for the reading under way, and the windows read
// one at a time.
#include <gtest/gtest.h>

#include <QSemaphore>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

#include "common/ui/season/background_reading.h"
#include "support/event_loop.h"

namespace inspection::ui {
namespace {

using test_support::finish_readings;

// Readings that each wait until let go, so that the test decides when each one ends.
class HeldReadings {
public:
    // A reading that returns value once let go, and counts itself as begun.
    std::function<int(const StopFlag&)> reading(int value) {
        // The function keeps a pointer to this object, so a HeldReadings must outlive the readings
        // it hands out, as it does where a test declares it outside the window's block.
        return [this, value](const StopFlag& flag) {
            // Counted before the gate, so wait_begun returns while the reading is still held.
            ++begun_;
            gate_->acquire();
            // Looked at only once let go, so a stop asked for while the reading was held is seen;
            // one stopped reading keeps this true for good.
            stopped_seen_ = stopped_seen_ || flag.stopped();
            return value;
        };
    }
    // A permit released before a reading reaches the gate is kept for it, so let_go(2) also covers
    // a reading that begins later.
    void let_go(int readings = 1) { gate_->release(readings); }
    int begun() const { return begun_; }
    bool stopped_seen() const { return stopped_seen_; }
    // Waits on the test's thread until count readings have begun.
    void wait_begun(int count) const {
        while (begun_ < count) QThread::msleep(1);
    }

private:
    std::shared_ptr<QSemaphore> gate_ = std::make_shared<QSemaphore>(0);
    std::atomic<int> begun_ = 0;
    std::atomic<bool> stopped_seen_ = false;
};

struct ShownWindow {
    QWidget window;
    std::vector<int> arrived;
    // Declared last, so it is built on a finished window and destroyed before the window and the
    // list its callback fills.
    BackgroundReading<int> reading{&window};
    ShownWindow() { window.show(); }
    void start(std::function<int(const StopFlag&)> read) {
        reading.start(std::move(read), [this](int value) { arrived.push_back(value); });
    }
};

TEST(BackgroundReading, WhatIsReadArrivesOnTheWindowsThreadWithTheWindowMarkedMeanwhile) {
    ShownWindow shown;
    Qt::HANDLE arrived_on = nullptr;
    shown.reading.start([](const StopFlag&) { return 7; },
                        [&](int value) {
                            arrived_on = QThread::currentThreadId();
                            shown.arrived.push_back(value);
                        });
    // This reading is not held and may already have returned 7; the window still counts as reading
    // until finish_readings lets the value arrive.
    EXPECT_TRUE(shown.window.property("reading").toBool());
    EXPECT_TRUE(shown.reading.running());
    finish_readings();
    EXPECT_EQ(shown.arrived, std::vector<int>{7});
    EXPECT_EQ(arrived_on, QThread::currentThreadId());
    EXPECT_FALSE(shown.window.property("reading").toBool());
}

TEST(BackgroundReading, ANewerStartStopsTheEarlierAndOnlyTheNewestArrives) {
    ShownWindow shown;
    HeldReadings held;
    shown.start(held.reading(1));
    // Makes sure the first reading is under way when the second start comes; otherwise it might be
    // dropped unbegun and never see its stop flag.
    held.wait_begun(1);
    shown.start(held.reading(2));
    held.let_go(2);
    finish_readings();
    EXPECT_EQ(shown.arrived, std::vector<int>{2});
    EXPECT_TRUE(held.stopped_seen());
}

TEST(BackgroundReading, AWindowGoneDuringItsReadingStopsItAndGetsNothing) {
    HeldReadings held;
    bool arrived = false;
    {
        QWidget window;
        BackgroundReading<int> reading(&window);
        reading.start(held.reading(1), [&](int) { arrived = true; });
        held.wait_begun(1);
    }
    // Let go only after the block has destroyed the reading and its window, so a destructor that
    // waited for the worker would hang here.
    held.let_go();
    finish_readings();
    EXPECT_FALSE(arrived);
    EXPECT_TRUE(held.stopped_seen());
}

// A season window closed is deleted later, after what its reading sent meanwhile would arrive.
TEST(BackgroundReading, AWindowClosedDuringItsReadingGetsNothingBeforeItIsDeleted) {
    ShownWindow shown;
    HeldReadings held;
    shown.start(held.reading(1));
    held.wait_begun(1);
    // Closing leaves the window object alive, so the value is withheld because of the close
    // itself; the mark goes at once, with the reading still held.
    shown.window.close();
    EXPECT_FALSE(shown.window.property("reading").toBool());
    held.let_go();
    finish_readings();
    EXPECT_TRUE(shown.arrived.empty());
    EXPECT_TRUE(held.stopped_seen());
}

TEST(BackgroundReading, ARenewalDuringAReadingRunsOnceAfterItWithBothArriving) {
    ShownWindow shown;
    HeldReadings held;
    shown.start(held.reading(1));
    held.wait_begun(1);
    shown.reading.renew();
    shown.reading.renew();
    EXPECT_EQ(held.begun(), 1);
    // One permit for the held reading and one for the renewal, which begins only after it; the
    // renewal repeats the last reading started, hence 1 twice.
    held.let_go(2);
    finish_readings();
    EXPECT_EQ(shown.arrived, (std::vector<int>{1, 1}));
    EXPECT_EQ(held.begun(), 2);
}

TEST(BackgroundReading, AHiddenOrMinimisedWindowRenewsOnceWhenShownAgain) {
    for (const bool minimised : {false, true}) {
        SCOPED_TRACE(minimised ? "minimised" : "hidden");
        ShownWindow shown;
        int reads = 0;
        // Each run returns its own number, so {1} shows that no renewal ran out of sight, and {1,
        // 2} that the two asked for became one.
        shown.start([&reads](const StopFlag&) { return ++reads; });
        finish_readings();
        if (minimised) {
            shown.window.showMinimized();
        } else {
            shown.window.hide();
        }
        shown.reading.renew();
        shown.reading.renew();
        finish_readings();
        EXPECT_EQ(shown.arrived, std::vector<int>{1});
        shown.window.showNormal();
        finish_readings();
        EXPECT_EQ(shown.arrived, (std::vector<int>{1, 2}));
    }
}

TEST(BackgroundReading, TheWindowsReadOneAfterAnotherEachArriving) {
    std::vector<std::unique_ptr<ShownWindow>> windows;
    std::atomic<int> reading = 0;
    std::atomic<int> most_at_once = 0;
    for (int n = 0; n < 4; ++n) {
        windows.push_back(std::make_unique<ShownWindow>());
        windows.back()->start([&reading, &most_at_once, n](const StopFlag&) {
            const int now = ++reading;
            most_at_once = std::max(most_at_once.load(), now);
            // Long enough for another window's reading to overlap this one if they ran side by
            // side, which would raise most_at_once to 2.
            QThread::msleep(20);
            --reading;
            return n;
        });
    }
    finish_readings();
    EXPECT_EQ(most_at_once, 1);
    for (int n = 0; n < 4; ++n) EXPECT_EQ(windows[std::size_t(n)]->arrived, std::vector<int>{n});
}

}  // namespace
}  // namespace inspection::ui
