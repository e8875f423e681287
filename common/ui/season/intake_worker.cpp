/*
 * Runs a season's intake on a background thread and brings its reports back to the owner's thread.
 * The intake's callbacks only fill buffers under mutex_, which flush() empties into the handlers,
 * called by the timer, by run()'s last queued call or by stop_and_wait(). Pause and stop go the
 * other way, through hold_mutex_ and held_.
 */
#include "common/ui/season/intake_worker.h"

#include "common/bureau/thread_priority.h"

namespace inspection::ui {

IntakeWorker::IntakeWorker(intake::SeasonIntake intake, Handlers handlers, QObject* parent)
    : QObject(parent), intake_(std::move(intake)), handlers_(std::move(handlers)) {
    flush_timer_.setInterval(flush_interval);
    connect(&flush_timer_, &QTimer::timeout, this, [this] { flush(); });
}

IntakeWorker::~IntakeWorker() { abandon(); }

void IntakeWorker::set_stop() {
    {
        // Changed under the mutex although the flag is atomic: otherwise the notification could
        // fall between a waiter's check and its sleep, and a paused intake would never wake for
        // the join.
        const std::lock_guard lock(hold_mutex_);
        stop_requested_ = true;
    }
    held_.notify_all();
}

void IntakeWorker::request_stop() { set_stop(); }

void IntakeWorker::pause() {
    const std::lock_guard lock(hold_mutex_);
    paused_ = true;
}

void IntakeWorker::resume() {
    {
        const std::lock_guard lock(hold_mutex_);
        paused_ = false;
    }
    held_.notify_all();
}

bool IntakeWorker::is_paused() {
    const std::lock_guard lock(hold_mutex_);
    return paused_;
}

bool IntakeWorker::hold_or_stop() {
    std::unique_lock lock(hold_mutex_);
    held_.wait(lock, [this] { return !paused_ || stop_requested_; });
    return stop_requested_;
}

void IntakeWorker::abandon() {
    abandoned_ = true;
    set_stop();
    flush_timer_.stop();
    if (thread_.joinable()) thread_.join();
}

void IntakeWorker::start() {
    // The thread must not be joinable here, since assigning to a joinable std::thread ends the
    // process.
    stop_requested_ = false;
    paused_ = false;
    flush_timer_.start();
    thread_ = std::thread([this] { run(); });
}

void IntakeWorker::stop_and_wait() {
    if (!thread_.joinable()) return;
    set_stop();
    thread_.join();
    flush();
}

void IntakeWorker::run() {
    // The window's thread comes first: the intake and the readers it starts, which inherit this,
    // take the processor only when the window does not need it, so the window never stalls.
    lower_this_thread_priority();
    RecordEngine engine;
    const intake::SeasonIntakeListener listener{
        .row =
            [this](const intake::IntakeRow& row) {
                const std::lock_guard lock(mutex_);
                rows_.push_back(row);
            },
        .progress =
            [this](int files_done, int imported) {
                // Only the latest figures are kept: 3 files, then 4 within one interval, hand on 4
                // alone, while rows pile up.
                const std::lock_guard lock(mutex_);
                progress_ = {files_done, imported};
            },
        .held = [this] { return is_paused(); },
        .stop_requested = [this] { return hold_or_stop(); }};
    intake::SeasonIntakeOutcome outcome = intake::take_in_season(engine, intake_, listener);
    {
        const std::lock_guard lock(mutex_);
        outcome_ = std::move(outcome);
    }
    // The end is handed on at once rather than at the next tick.
    QMetaObject::invokeMethod(
        this, [this] { flush(); }, Qt::QueuedConnection);
}

void IntakeWorker::flush() {
    if (abandoned_) return;
    std::vector<intake::IntakeRow> rows;
    std::optional<std::pair<int, int>> progress;
    std::optional<intake::SeasonIntakeOutcome> outcome;
    {
        // The outcome is stored after the last row, so the swap that takes it also takes every row
        // still waiting. The handlers then run without the lock.
        const std::lock_guard lock(mutex_);
        rows.swap(rows_);
        progress.swap(progress_);
        outcome.swap(outcome_);
    }
    if (outcome) {
        flush_timer_.stop();
        // Joined before the handlers are called, so running() is already false when finished is
        // told.
        if (thread_.joinable()) thread_.join();
    }
    if (!rows.empty() && handlers_.rows) handlers_.rows(std::move(rows));
    if (progress && handlers_.progress) handlers_.progress(progress->first, progress->second);
    if (outcome && handlers_.finished) handlers_.finished(*outcome);
}

}  // namespace inspection::ui
