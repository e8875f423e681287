#include "common/ui/season/summary_watch.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <chrono>

#include "common/bureau/verdict_history.h"

namespace inspection::ui {

SummaryWatch::SummaryWatch(const ProgramLayout& layout, QObject* parent)
    : QObject(parent), layout_(layout) {
    // A change is seen within a second, with room for a coarse timer's slack (5 %).
    ticks_.setInterval(std::chrono::milliseconds(900));
    connect(&ticks_, &QTimer::timeout, this, &SummaryWatch::look);
}

SummaryWatch::~SummaryWatch() = default;

void SummaryWatch::follow(QWidget* window) {
    if (std::find(windows_.begin(), windows_.end(), window) != windows_.end()) return;
    windows_.emplace_back(window);
    window->installEventFilter(this);
    // Once the window is gone, after its destruction has ended.
    connect(window, &QObject::destroyed, this, &SummaryWatch::follow_shown, Qt::QueuedConnection);
    if (!summary_) {
        // Seen from now on: the window has just read what it shows.
        const auto password = [this] { return layout_.password().toUtf8(); };
        summary_.emplace(layout_.base_record_file(), password);
        history_.emplace(bureau::verdict_history_file(layout_), password);
    }
    follow_shown();
}

void SummaryWatch::settle() {
    if (!summary_) return;
    summary_->changed();
    history_->changed();
}

bool SummaryWatch::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Show:
        case QEvent::WindowActivate:
            follow_shown();
            look();
            break;
        case QEvent::Hide:
            follow_shown();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

void SummaryWatch::look() {
    if (!summary_ || paused_ || looking_ || QApplication::activeModalWidget()) return;
    // A window that cannot read what changed says so in a message box, during which the ticks
    // go on: one look at a time.
    looking_ = true;
    if (any_changed()) emit changed();
    looking_ = false;
}

bool SummaryWatch::any_changed() {
    const bool summary = summary_->changed();
    const bool history = history_->changed();
    return summary || history;
}

void SummaryWatch::follow_shown() {
    std::erase_if(windows_, [](const QPointer<QWidget>& window) { return window.isNull(); });
    const bool shown =
        std::any_of(windows_.begin(), windows_.end(),
                    [](const QPointer<QWidget>& window) { return window->isVisible(); });
    if (!shown) {
        ticks_.stop();
    } else if (!ticks_.isActive()) {
        ticks_.start();
    }
    if (windows_.empty()) {
        summary_.reset();
        history_.reset();
    }
}

}  // namespace inspection::ui
