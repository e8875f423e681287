#pragma once

#include <QWidget>
#include <optional>

#include "common/bureau/roster_completeness.h"
#include "common/intake/intake_roster.h"

class QLabel;
class QPushButton;

namespace inspection::ui {

class ResultTableModel;
class SeasonWork;

// 上报情况: who has reported this year, against a roster (the latest year archive, or a record
// file the user picks), per district and by name. Reads the summary again whenever it changes.
class ReportStatusWindow : public QWidget {
public:
    explicit ReportStatusWindow(SeasonWork& work);

    // Reads the summary and the roster and shows them; false, with the reason told, when the
    // summary cannot be read. A roster that cannot be read is told, and shown as missing.
    bool refresh();

private:
    void choose_roster();
    void export_lists();
    void show_status();

    SeasonWork& work_;
    std::optional<QString> chosen_roster_;  // none: the latest year archive
    std::optional<intake::Roster> roster_;
    QString roster_error_;
    std::vector<bureau::NamedRecord> summary_;
    bureau::Completeness completeness_;
    QLabel* roster_line_;
    ResultTableModel* districts_;
    QLabel* not_reported_heading_;
    ResultTableModel* not_reported_;
    QLabel* added_heading_;
    ResultTableModel* added_;
    QPushButton* export_button_;
};

// 上报情况
void open_report_status(SeasonWork& work);

}  // namespace inspection::ui
