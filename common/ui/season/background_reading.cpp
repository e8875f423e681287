/*
 * Gives the windows' readings one shared worker thread and decides whether what a reading brings
 * may still arrive. begin keeps a flag and hands out a copy sharing its state, so that stop, a
 * newer begin or the window's closing is seen by both the worker and arrive. An event filter on
 * the window runs the renewal held back while it could not be seen.
 */
#include "common/ui/season/background_reading.h"

#include <QEvent>
#include <QWidget>

namespace inspection::ui {

namespace {

const char* const reading_property = "reading";

}  // namespace

QThreadPool& reading_thread() {
    static QThreadPool* pool = [] {
        auto* one = new QThreadPool(QCoreApplication::instance());
        one->setMaxThreadCount(1);
        // A negative expiry keeps the idle thread alive for the next reading.
        one->setExpiryTimeout(-1);
        return one;
    }();
    return *pool;
}

ReadingState::ReadingState(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
}

ReadingState::~ReadingState() { current_.stop(); }

StopFlag ReadingState::begin() {
    current_.stop();
    // Copies share one atomic: reusing the old flag would leave the new reading stopped from its
    // start.
    current_ = StopFlag();
    set_running(true);
    return current_;
}

bool ReadingState::arrive(const StopFlag& flag) {
    // running_ is left alone here, as a newer reading may be the one running.
    if (flag.stopped()) return false;
    set_running(false);
    return true;
}

void ReadingState::stop() {
    current_.stop();
    set_running(false);
}

void ReadingState::set_running(bool running) {
    running_ = running;
    window_->setProperty(reading_property, running);
}

bool ReadingState::window_seen() const { return window_->isVisible() && !window_->isMinimized(); }

void ReadingState::renew_when_shown(std::function<void()> renew) {
    if (window_seen()) {
        held_renewal_ = nullptr;
        renew();
    } else {
        held_renewal_ = std::move(renew);
    }
}

bool ReadingState::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // A window closed is deleted later: what it reads meanwhile must not arrive in it.
    if (type == QEvent::Close) stop();
    if ((type == QEvent::Show || type == QEvent::WindowStateChange) && held_renewal_ &&
        window_seen()) {
        // Taken out before it is called, so that a renewal held during the call is not cleared
        // afterwards.
        std::function<void()> renew = std::move(held_renewal_);
        held_renewal_ = nullptr;
        renew();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace inspection::ui
