#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <functional>

// How long a window's event loop was kept from running, for the benchmarks of windows that work
// beside their event loop.
namespace inspection::bench {

// The longest gap between the ticks of a 10 ms timer while it lives: how long the event loop was
// kept from running.
class StallMeter {
public:
    StallMeter() {
        ticks_.setTimerType(Qt::PreciseTimer);
        ticks_.setInterval(10);
        QObject::connect(&ticks_, &QTimer::timeout, [this] {
            longest_ms_ = std::max(longest_ms_, since_last_.nsecsElapsed() / 1e6);
            since_last_.restart();
        });
        since_last_.start();
        ticks_.start();
    }
    // The gap still open counts too: work that has not yet given the loop back stalls it.
    double longest_ms() const { return std::max(longest_ms_, since_last_.nsecsElapsed() / 1e6); }

private:
    QTimer ticks_;
    QElapsedTimer since_last_;
    double longest_ms_ = 0;
};

// Runs the event loop, looking every 5 ms, until done says so or limit has passed; whether done
// said so. It never blocks the loop itself, so that what a meter measures meanwhile is the
// window's own.
inline bool wait_until(const std::function<bool()>& done,
                       std::chrono::milliseconds limit = std::chrono::minutes(2)) {
    if (done()) return true;
    QElapsedTimer waited;
    waited.start();
    bool finished = false;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        finished = done();
        if (finished || waited.elapsed() >= limit.count()) loop.quit();
    });
    poll.start(5);
    loop.exec();
    return finished;
}

}  // namespace inspection::bench
