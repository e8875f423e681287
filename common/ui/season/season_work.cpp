#include "common/ui/season/season_work.h"

#include "common/ui/season/batch_import_window.h"
#include "common/ui/season/data_check_window.h"
#include "common/ui/season/overview_window.h"
#include "common/ui/season/report_generation.h"
#include "common/ui/season/report_status_window.h"
#include "common/ui/season/season_window_frame.h"
#include "common/ui/season/verdict_history_window.h"
#include "common/ui/season/year_comparison_window.h"

namespace inspection::ui {

SeasonWork::SeasonWork(QWidget* window, const ProgramLayout& layout,
                       const bureau::BureauProgram& program, Dialogs& dialogs, const Clock& clock,
                       SeasonHost host)
    : QObject(window),
      window_(window),
      layout_(layout),
      program_(program),
      dialogs_(dialogs),
      clock_(clock),
      host_(std::move(host)),
      watch_(new SummaryWatch(layout, this)) {
    connect(watch_, &SummaryWatch::changed, this, &SeasonWork::summaryChanged);
    // A record shown from a season window is not to be hidden behind it, nor behind another.
    host_.show_summary_record = [this, show = std::move(host_.show_summary_record)](int record,
                                                                                    int field) {
        show(record, field);
        move_aside_from_record();
    };
    // The program's own import writes the summary record by record; its windows read it when
    // the import has ended. An import and a verdict for many may write at once: the writing
    // commands come back when the last has ended.
    host_.summary_writer_running = [this, tell = std::move(host_.summary_writer_running),
                                    writers = 0](bool running) mutable {
        writers += running ? 1 : -1;
        if (writers != (running ? 1 : 0)) return;
        watch_->pause(running);
        if (tell) tell(running);
    };
}

SeasonWork::~SeasonWork() = default;

void SeasonWork::batch_import() { open_batch_import(*this); }
void SeasonWork::report_status() { open_report_status(*this); }
void SeasonWork::data_check() { open_data_check(*this); }
void SeasonWork::year_comparison() { open_year_comparison(*this); }
// The namespace is needed: inside the class the plain name means this member.
void SeasonWork::generate_report() { ui::generate_report(*this); }
void SeasonWork::overview() { open_overview(*this); }
void SeasonWork::verdict_history() { open_verdict_history(*this); }

void SeasonWork::move_aside_from_record() const {
    if (!window_) return;
    const QRect record = window_->frameGeometry();
    for (QWidget* season_window : window_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (season_window->isWindow() && season_window->isVisible() &&
            season_window->frameGeometry().intersects(record)) {
            move_beside(*season_window, *window_);
        }
    }
}

// Only direct children count, so a season window must have the main window as its parent. Gives
// null once the main window is gone.
QWidget* SeasonWork::open_window(const QString& name) const {
    return window_ ? window_->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly) : nullptr;
}

void SeasonWork::summary_changed() {
    watch_->settle();
    emit summaryChanged();
}

void SeasonWork::show_window(QWidget* season_window) const {
    watch_->follow(season_window);
    if (!season_window->isVisible()) move_beside(*season_window, *window_);
    season_window->show();
    season_window->raise();
    season_window->activateWindow();
}

}  // namespace inspection::ui
