/*
 * Runs a command inside the Qt event loop to learn the exit code, and pumps events until
 * background work has ended. Both functions work on the one application object, so it must exist
 * before either is called.
 */
#include "support/event_loop.h"

#include "common/ui/season/background_reading.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <stdexcept>

namespace inspection::test_support {

int exit_code_of(const std::function<void()>& command) {
    constexpr int still_running = 99;
    // Shared with the second timer, which can outlive this call: when command itself ends the
    // loop, that timer is still queued and would otherwise end a later loop with 99.
    auto finished = std::make_shared<bool>(false);
    QTimer::singleShot(0, QCoreApplication::instance(), [command, finished] {
        command();
        // Queued only after command has returned, so an exit the command asked for ends the loop
        // first and keeps its own code.
        QTimer::singleShot(0, QCoreApplication::instance(), [finished] {
            if (!*finished) QCoreApplication::exit(still_running);
        });
    });
    const int code = QCoreApplication::exec();
    *finished = true;
    return code;
}

namespace {

bool any_reading() {
    const QWidgetList widgets = QApplication::allWidgets();
    return QThreadPool::globalInstance()->activeThreadCount() > 0 ||
           ui::reading_thread().activeThreadCount() > 0 ||
           std::any_of(widgets.begin(), widgets.end(), [](const QWidget* widget) {
               return widget->property("reading").toBool() || widget->property("writing").toBool();
           });
}

}  // namespace

void finish_readings() {
    const QDeadlineTimer deadline(std::chrono::minutes(1));
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (deadline.hasExpired()) throw std::runtime_error("a window is still reading");
        // Gives the workers a moment instead of spinning; the condition is then asked afresh, as a
        // reading may have ended or begun meanwhile.
        if (any_reading()) QThread::msleep(1);
    } while (any_reading());
    // A worker may have posted its result after the last round took its events, just before the
    // check found it idle; this round delivers it.
    QCoreApplication::processEvents();
    // A window whose first reading failed has closed and is to be gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace inspection::test_support
