#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QWidget>

#include "common/bureau/verdict_writer.h"
#include "common/ui/season/overview_model.h"
#include "common/ui/season/season_work.h"

namespace inspection::ui {

// 总览: every record of the summary in one table, sorted by any column, filtered by a text of the
// name or code as it is typed, by district and by verdict; a double click shows the record in the
// main window; one verdict for many records at once. It reads the summary again whenever the
// summary changes.
class OverviewWindow : public QWidget {
public:
    explicit OverviewWindow(SeasonWork& work);

    // Reads the summary and shows it, keeping the sort and the filters; false, with the reason
    // told, when the summary cannot be read.
    bool refresh();

private:
    void apply_filters();
    void show_count();
    // Makes each column as wide as its widest text over every row, or its header.
    void fit_columns();
    // 设定年检结果…: one verdict and date for every record selected, in one transaction.
    void set_verdicts();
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
};

// 总览
void open_overview(SeasonWork& work);

}  // namespace inspection::ui
