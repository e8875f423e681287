#pragma once

#include <QWidget>
#include <optional>

#include "common/analysis/result_table.h"
#include "common/bureau/roster_completeness.h"
#include "common/ui/season/background_reading.h"

class QLabel;
class QPushButton;

namespace inspection::ui {

class ResultTableModel;
class SeasonWork;

// What 上报情况 reads on a worker: the summary against a roster, and the tables shown of them.
struct ReportStatusRead {
    QString summary_error;              // the summary cannot be read
    std::optional<QString> roster;      // the roster read; none without one
    int roster_records = 0;             // in the roster
    QString roster_error;               // names a roster that cannot be read
    bureau::Completeness completeness;  // empty without a roster
    analysis::ResultTable districts;
    analysis::ResultTable not_reported;
    analysis::ResultTable added;
};

// 上报情况: who has reported this year, against a roster (the latest year archive, or a record
// file the user picks), per district and by name. Reads the summary again whenever it changes.
class ReportStatusWindow : public QWidget {
public:
    explicit ReportStatusWindow(SeasonWork& work);

    // Reads the summary and the roster on a worker and shows them; the reason is told when the
    // summary cannot be read. A roster that cannot be read is told, and shown as missing.
    void refresh();

private:
    void read_with(const std::optional<QString>& roster);
    void choose_roster();
    void show_read(ReportStatusRead read);
    void export_lists();
    void show_status(ReportStatusRead read);

    SeasonWork& work_;
    std::optional<QString> chosen_roster_;  // none: the latest year archive
    std::optional<QString> choosing_;       // a roster chosen, being read
    std::optional<QString> roster_;         // the roster shown
    int roster_records_ = 0;
    QString roster_error_;
    bureau::Completeness completeness_;
    QLabel* roster_line_;
    ResultTableModel* districts_;
    QLabel* not_reported_heading_;
    ResultTableModel* not_reported_;
    QLabel* added_heading_;
    ResultTableModel* added_;
    QPushButton* export_button_;
    BackgroundReading<ReportStatusRead> reading_{this};
    bool shown_ = false;  // the summary, once read
};

// 上报情况
void open_report_status(SeasonWork& work);

}  // namespace inspection::ui
