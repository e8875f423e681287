#include "common/ui/season/intake_worker.h"

#include "common/bureau/thread_priority.h"

namespace inspection::ui {

IntakeWorker::IntakeWorker(intake::SeasonIntake intake, Handlers handlers, QObject* parent)
    : QObject(parent), intake_(std::move(intake)), handlers_(std::move(handlers)) {
    flush_timer_.setInterval(flush_interval);
    connect(&flush_timer_, &QTimer::timeout, this, [this] { flush(); });
}

IntakeWorker::~IntakeWorker() { abandon(); }

void IntakeWorker::abandon() {
    abandoned_ = true;
    stop_requested_ = true;
    flush_timer_.stop();
    if (thread_.joinable()) thread_.join();
}

void IntakeWorker::start() {
    stop_requested_ = false;
    flush_timer_.start();
    thread_ = std::thread([this] { run(); });
}

void IntakeWorker::stop_and_wait() {
    if (!thread_.joinable()) return;
    stop_requested_ = true;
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
                const std::lock_guard lock(mutex_);
                progress_ = {files_done, imported};
            },
        .stop_requested = [this] { return stop_requested_.load(); }};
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
        const std::lock_guard lock(mutex_);
        rows.swap(rows_);
        progress.swap(progress_);
        outcome.swap(outcome_);
    }
    if (outcome) {
        flush_timer_.stop();
        if (thread_.joinable()) thread_.join();
    }
    if (!rows.empty() && handlers_.rows) handlers_.rows(std::move(rows));
    if (progress && handlers_.progress) handlers_.progress(progress->first, progress->second);
    if (outcome && handlers_.finished) handlers_.finished(*outcome);
}

}  // namespace inspection::ui
