#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <optional>
#include <vector>

#include "common/record/program_layout.h"
#include "common/recordfile/record_file_watch.h"

class QWidget;

namespace inspection::ui {

// Watches the summary and 年检记录.edb while a window of the season's work is shown, so that the
// windows follow what another window, another program or bureautool writes: each time one is
// shown or activated, and every second while one is shown, it looks whether either file changed
// and tells so. It looks at nothing while no window is shown, while a message box or another
// modal window is open (what it asks about stays as the officer saw it), and while the program
// itself writes the summary from another thread.
class SummaryWatch : public QObject {
    Q_OBJECT
public:
    SummaryWatch(const ProgramLayout& layout, QObject* parent);
    ~SummaryWatch() override;

    // Follows a window of the season's work: it is looked for while it is shown.
    void follow(QWidget* window);
    // Takes both files as they are now as seen, so that the program's own change, which it
    // tells its windows itself, is not told again.
    void settle();
    // While the program writes the summary itself, its commits are not told one by one.
    void pause(bool paused) { paused_ = paused; }

signals:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void look();
    // Starts the ticks while a followed window is shown and stops them otherwise; the files'
    // connections are let go when no followed window is left.
    void follow_shown();
    bool any_changed();

    const ProgramLayout& layout_;
    std::vector<QPointer<QWidget>> windows_;
    QTimer ticks_;
    std::optional<RecordFileWatch> summary_;
    std::optional<RecordFileWatch> history_;
    bool paused_ = false;
    bool looking_ = false;
};

}  // namespace inspection::ui
