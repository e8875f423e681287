#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QWidget>

#include "common/bureau/verdict_writer.h"
#include "common/ui/season/background_reading.h"
#include "common/ui/season/overview_model.h"
#include "common/ui/season/overview_table.h"
#include "common/ui/season/season_work.h"
#include "common/ui/season/verdict_writing.h"

namespace inspection::ui {

// 总览: every record of the summary in one table, sorted by any column, filtered by a text of the
// name or code as it is typed, by district and by verdict; a double click shows the record in the
// main window; one verdict for many records at once, written on a worker with its progress
// shown. It reads the summary on a worker, again whenever the summary changes.
class OverviewWindow : public QWidget {
public:
    explicit OverviewWindow(SeasonWork& work);

    // Reads the summary on a worker and shows it, keeping the sort and the filters; the reason is
    // told when it cannot be read.
    void refresh();

protected:
    // While a verdict is written the window stays: it closes once the outcome is told.
    void closeEvent(QCloseEvent* event) override;

private:
    void show_read(OverviewRead read);
    void apply_filters();
    void show_count();
    // 设定年检结果…: one verdict and date for every record selected, in one transaction.
    void set_verdicts();
    // Writes the verdict on a worker; meanwhile what writes the summary, here and in the main
    // window, is disabled and the progress shown.
    void write_verdicts(VerdictRequest request, const QString& named, const QString& verdict);
    void show_writing(bool writing);
    void verdicts_written(const VerdictsWritten& written, const QString& named,
                          const QString& verdict, QDate date);
    // Tells how a verdict for the records named ended, and shows the summary as stored when a
    // record changed meanwhile.
    void tell_verdicts_outcome(const bureau::VerdictOutcome& outcome, const QString& named,
                               const QString& verdict, QDate date);

    SeasonWork& work_;
    OverviewModel* model_;
    QLineEdit* text_;
    QComboBox* district_;
    QComboBox* verdict_;
    QTableView* view_;
    QLabel* count_;
    QProgressBar* progress_;
    QPushButton* verdict_button_;
    BackgroundReading<OverviewRead> reading_{this};
    VerdictWriting* writing_;
    bool shown_ = false;               // the summary, once read
    bool close_when_written_ = false;  // closed while a verdict was written
};

// 总览
void open_overview(SeasonWork& work);

}  // namespace inspection::ui
