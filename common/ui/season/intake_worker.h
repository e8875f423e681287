#pragma once

#include <QObject>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "common/intake/season_intake.h"

namespace inspection::ui {

// A season's intake on a thread of its own, with a record engine of its own. What it tells
// arrives on the thread that made the worker, gathered and handed on at most every
// flush_interval, so that hundreds of rows never flood that thread's event loop.
class IntakeWorker : public QObject {
public:
    struct Handlers {
        std::function<void(std::vector<intake::IntakeRow> rows)> rows;
        std::function<void(int files_done, int imported)> progress;
        // Once, after the last rows and progress; it must not destroy the worker.
        std::function<void(const intake::SeasonIntakeOutcome&)> finished;
    };

    static constexpr std::chrono::milliseconds flush_interval{50};

    IntakeWorker(intake::SeasonIntake intake, Handlers handlers, QObject* parent = nullptr);
    // Abandons the intake.
    ~IntakeWorker() override;

    void start();
    // Asks the intake to stop after the record being written; finished tells when it has.
    void request_stop();
    // Holds the intake after the record being written until resume: it writes nothing more
    // meanwhile. A stop ends the hold.
    void pause();
    void resume();
    bool running() const { return thread_.joinable(); }
    // Stops the intake and waits for it, then hands on what it told; nothing when it was not
    // running.
    void stop_and_wait();
    // Stops the intake after the record being written and waits for it; nothing more is handed
    // on. May be called from a handler.
    void abandon();

private:
    // On the worker's thread.
    void run();
    // Before each file and record: waits while the intake is held; true when it is to stop.
    bool hold_or_stop();
    // Whether hold_or_stop would wait now.
    bool is_paused();
    void set_stop();
    // On the owner's thread: hands on what the worker told since the last time.
    void flush();

    intake::SeasonIntake intake_;
    Handlers handlers_;
    QTimer flush_timer_;
    std::atomic<bool> stop_requested_ = false;
    // The hold: paused_ and the stop are changed under hold_mutex_ and told through held_.
    std::mutex hold_mutex_;
    std::condition_variable held_;
    bool paused_ = false;
    bool abandoned_ = false;
    std::thread thread_;

    // What the worker told and the owner has not yet handed on.
    std::mutex mutex_;
    std::vector<intake::IntakeRow> rows_;
    std::optional<std::pair<int, int>> progress_;
    std::optional<intake::SeasonIntakeOutcome> outcome_;
};

}  // namespace inspection::ui
