/*
 * Writes one verdict for many records on a pool thread and brings the outcome back to the
 * application's thread. start sets the window's state and queues the worker, which counts steps in
 * a shared atomic that a timer reads for progress. finish then undoes that state and passes the
 * outcome on.
 */
#include "common/ui/season/verdict_writing.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>
#include <QWidget>
#include <utility>

#include "common/recordfile/record_engine.h"

namespace inspection::ui {

namespace {

const char* const writing_property = "writing";
constexpr int tick_ms = 100;

VerdictsWritten write_verdicts(const ProgramLayout& layout, const RecordKind& kind,
                               const VerdictRequest& request, std::atomic<int>& done) {
    RecordEngine engine;
    VerdictsWritten written;
    // A summary that does not open ends the write here, with outcome left at its defaults, so
    // callers look at open_error first.
    written.open_error = layout.open(engine, layout.base_record_file());
    if (written.open_error != OpenError::none) return written;
    written.outcome = bureau::store_verdicts(
        engine, kind, layout, request.targets, request.item, request.date, request.now,
        [&done] { done.fetch_add(1, std::memory_order_relaxed); });
    engine.close_all_record_files();
    return written;
}

}  // namespace

VerdictWriting::VerdictWriting(QWidget* window, Progressed progressed)
    : QObject(window), window_(window), progressed_(std::move(progressed)) {
    ticks_.setInterval(tick_ms);
    connect(&ticks_, &QTimer::timeout, this,
            [this] { progressed_(done_->load(std::memory_order_relaxed)); });
}

void VerdictWriting::start(const ProgramLayout& layout, const RecordKind& kind,
                           VerdictRequest request, Written written) {
    written_ = std::move(written);
    // Each write gets a counter of its own, shared with the worker so that it lasts as long as
    // either needs it. It must exist before the ticks start, as they read through done_.
    done_ = std::make_shared<std::atomic<int>>(0);
    running_ = true;
    window_->setProperty(writing_property, true);
    ticks_.start();
    // The kind is static; the rest is held by the worker, which may outlive this object.
    QThreadPool::globalInstance()->start([self = QPointer<VerdictWriting>(this), layout, &kind,
                                          request = std::move(request), done = done_] {
        const VerdictsWritten outcome = write_verdicts(layout, kind, request, *done);
        // Posted to the application object because self may be gone by now. The QPointer is tested
        // on the thread where windows are destroyed, so self cannot vanish between test and call.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, outcome] {
                if (self) self->finish(outcome);
            },
            Qt::QueuedConnection);
    });
}

void VerdictWriting::finish(const VerdictsWritten& written) {
    // The state is reset before written_ runs, so the callback already sees running() false. The
    // last tick may have reported less than the full count.
    ticks_.stop();
    running_ = false;
    window_->setProperty(writing_property, false);
    written_(written);
}

}  // namespace inspection::ui
