#pragma once

#include <QTableView>
#include <QWidget>
#include <optional>

#include "common/analysis/comparison_table.h"
#include "common/bureau/summary_years.h"
#include "common/ui/season/background_reading.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace inspection::ui {

class ResultSortFilter;
class ResultTableModel;
class SeasonWork;

// What 年度对比 reads on a worker: the years that have an archive, the one compared with, both
// years' figures and their comparison, and the tables shown of them; or why they cannot be read.
struct ComparisonRead {
    std::vector<int> years;
    int year = 0;
    std::optional<bureau::SummaryYears> figures;
    bureau::YearComparison comparison;
    analysis::ResultTable figure_rows;
    analysis::ResultTable appeared;
    analysis::ResultTable disappeared;
    QString error;
};

// 年度对比: the district totals of the summary beside those of a year archive in 历年数据, with
// the changes, and the records that came and went, as bureautool compare computes them. Reads
// both again whenever the summary changes.
class YearComparisonWindow : public QWidget {
public:
    explicit YearComparisonWindow(SeasonWork& work);

    // Lists the years that have an archive (the chosen one stays chosen, the latest is chosen at
    // first) and shows the comparison with the chosen year, read on a worker; the reason is told
    // when there is no archive or the summary or the archive cannot be read.
    void refresh();

private:
    // The parts of the window: the year and item choices, the table of figures, and the records
    // that appeared and disappeared side by side.
    QLayout* lay_out_choices();
    QTableView* make_figures_view();
    QLayout* lay_out_lists();
    // Reads the comparison with year, or with the latest archive when year has none.
    void compare_with(int year);
    void show_read(ComparisonRead read);
    analysis::ComparedYears compared_years() const;
    // The years that have an archive, newest first, chosen chosen.
    void show_years(const std::vector<int>& years, int chosen);
    void show_comparison(ComparisonRead read);
    void show_nothing(const QString& why);
    void export_comparison();

    SeasonWork& work_;
    std::optional<bureau::SummaryYears> years_;
    bureau::YearComparison comparison_;
    int year_ = 0;
    QComboBox* year_choice_;
    QComboBox* item_choice_;
    QLabel* sources_;
    ResultTableModel* figures_;
    ResultSortFilter* shown_figures_;
    QLabel* appeared_heading_;
    ResultTableModel* appeared_;
    QLabel* disappeared_heading_;
    ResultTableModel* disappeared_;
    QPushButton* export_button_;
    BackgroundReading<ComparisonRead> reading_{this};
    bool shown_ = false;  // a comparison, once read
};

// 年度对比
void open_year_comparison(SeasonWork& work);

}  // namespace inspection::ui
