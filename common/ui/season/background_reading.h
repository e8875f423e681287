#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <atomic>
#include <functional>
#include <memory>
#include <utility>

#include "common/ui/season/freed_memory.h"

class QWidget;

namespace inspection::ui {

// Asked by a reading on a worker, between its steps, whether its window still wants it.
class StopFlag {
public:
    StopFlag() : stopped_(std::make_shared<std::atomic<bool>>(false)) {}
    bool stopped() const { return stopped_->load(std::memory_order_relaxed); }
    void stop() const { stopped_->store(true, std::memory_order_relaxed); }

private:
    std::shared_ptr<std::atomic<bool>> stopped_;
};

// The one thread the season's windows read on, one reading after another: when they all renew
// together the summary is held in memory once at a time, not once per window, and what a reading
// freed is there for the next in the same heap. It ends with the application.
QThreadPool& reading_thread();

// What a window's readings share, whatever they read: the reading under way, the window's
// "reading" property while one runs, and a renewal held back while the window is hidden or
// minimised, run when it is shown again.
class ReadingState : public QObject {
public:
    explicit ReadingState(QWidget* window);
    ~ReadingState() override;

    // A new reading begins: the one under way, if any, is stopped and what it read dropped.
    StopFlag begin();
    // The reading of flag has arrived; false when it was stopped meanwhile.
    bool arrive(const StopFlag& flag);
    // Stops the reading under way; nothing of it arrives.
    void stop();
    bool running() const { return running_; }

    // Runs renew now when the window is shown and not minimised, and once the window is shown
    // otherwise; several renewals asked meanwhile are run once.
    void renew_when_shown(std::function<void()> renew);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool window_seen() const;
    void set_running(bool running);

    QWidget* window_;
    StopFlag current_;
    bool running_ = false;
    std::function<void()> held_renewal_;
};

// A window's reading of what it shows, run on the reading thread so that the window's event loop
// never waits for the summary; what was read arrives on the window's
// thread. Only the newest reading arrives, and none once the window is gone. A renewal (the
// summary changed) while a reading runs is run after it, so that a summary written every second
// by another program still lets each reading arrive.
template <typename Result>
class BackgroundReading {
public:
    using Read = std::function<Result(const StopFlag&)>;
    using Arrived = std::function<void(Result)>;

    explicit BackgroundReading(QWidget* window) : state_(new ReadingState(window)) {}
    ~BackgroundReading() {
        if (state_) state_->stop();
    }
    BackgroundReading(const BackgroundReading&) = delete;
    BackgroundReading& operator=(const BackgroundReading&) = delete;

    // Starts read on a worker, stopping the reading under way; arrived is given its result. read
    // must hold everything it uses by value: the window may be gone before it ends.
    void start(Read read, Arrived arrived) {
        read_ = std::move(read);
        arrived_ = std::move(arrived);
        renew_pending_ = false;
        run();
    }
    // Reads again as the last start did, once the window is shown.
    void renew() {
        if (!read_) return;
        state_->renew_when_shown([this] {
            if (state_->running()) {
                renew_pending_ = true;
            } else {
                run();
            }
        });
    }
    bool running() const { return state_->running(); }
    // Stops the reading under way, for a window that closes before it ends: nothing of it
    // arrives.
    void stop() { state_->stop(); }

private:
    void run() {
        const StopFlag flag = state_->begin();
        QPointer<ReadingState> state = state_;
        reading_thread().start([this, flag, state, read = read_] {
            std::shared_ptr<Result> result;
            {
                if (flag.stopped()) return;
                result = std::make_shared<Result>(read(flag));
                release_freed_memory();
            }
            // The state, a child of the window, may be gone: it is asked on the window's thread,
            // where it is destroyed. Without the application the program is ending.
            QCoreApplication* application = QCoreApplication::instance();
            if (!application) return;
            QMetaObject::invokeMethod(
                application,
                [this, flag, state, result] {
                    if (!state || !state->arrive(flag)) return;
                    arrived_(std::move(*result));
                    if (renew_pending_) {
                        renew_pending_ = false;
                        run();
                    }
                },
                Qt::QueuedConnection);
        });
    }

    QPointer<ReadingState> state_;
    Read read_;
    Arrived arrived_;
    bool renew_pending_ = false;
};

}  // namespace inspection::ui
