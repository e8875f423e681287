#pragma once

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "common/bureau/verdict_writer.h"
#include "common/record/program_layout.h"
#include "common/record/record_kind.h"

class QWidget;

namespace inspection::ui {

// One verdict and date for many records, as the officer confirmed it.
struct VerdictRequest {
    std::vector<bureau::VerdictTarget> targets;
    int item = 0;
    QDate date;
    QDateTime now;
};

// How a verdict for many ended: the summary did not open (open_error), or as store_verdicts
// ended.
struct VerdictsWritten {
    OpenError open_error = OpenError::none;
    bureau::VerdictOutcome outcome;
};

// Stores a verdict for many records on a worker of the application's thread pool, so that the
// window's event loop runs while tens of thousands of records are written in one transaction.
// A write once begun is never abandoned: it ends whatever becomes of its window, and its outcome
// arrives on the window's thread while the window is there. Meanwhile the window's property
// "writing" is true, and progressed is told every tenth of a second how many of the write's
// steps are done (store_verdicts' steps: twice as many as targets).
class VerdictWriting : public QObject {
public:
    using Progressed = std::function<void(int done)>;
    using Written = std::function<void(const VerdictsWritten&)>;

    VerdictWriting(QWidget* window, Progressed progressed);

    // Begins the write into the summary of layout's directory; written is given its outcome.
    void start(const ProgramLayout& layout, const RecordKind& kind, VerdictRequest request,
               Written written);
    bool running() const { return running_; }

private:
    void finish(const VerdictsWritten& written);

    QWidget* window_;
    Progressed progressed_;
    Written written_;
    QTimer ticks_;
    std::shared_ptr<std::atomic<int>> done_;
    bool running_ = false;
};

}  // namespace inspection::ui
