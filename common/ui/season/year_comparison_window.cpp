/*
 * Compares the summary with one archived year and shows the figures beside lists of records that
 * came and went. A worker runs read_comparison, which picks the year, computes the comparison and
 * builds the three tables. Its result reaches show_read on the window's side, which fills the
 * models or shows the reason for a failure. year_ and years_ keep what was last shown, for later
 * refreshes and for the export.
 */
#include "common/ui/season/year_comparison_window.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

#include "common/analysis/comparison_table.h"
#include "common/ui/season/named_record_table.h"
#include "common/ui/season/result_table_model.h"
#include "common/ui/season/season_window_frame.h"
#include "common/ui/season/season_work.h"
#include "common/ui/season/table_export.h"

namespace inspection::ui {
namespace {

const QString window_name = QStringLiteral("年度对比");
const QString all_items = QStringLiteral("全部项目");

QString no_archive_text(const ProgramLayout& layout) {
    return QStringLiteral("历年数据中没有存档（%1），无法对比。")
        .arg(QDir::toNativeSeparators(layout.archive_dir()));
}

// The comparison's figures as the tool's table gives them, without its columns of names.
analysis::ResultTable figure_table(const analysis::ComparedYears& years) {
    // The item must stay in column 1: the item filter, the stretched column and the list of items
    // to choose from go by that index.
    return {.sheet_name = window_name,
            .columns = {QStringLiteral("区县"), QStringLiteral("项目"), QStringLiteral("本年"),
                        analysis::year_text(years.year), QStringLiteral("增减"),
                        QStringLiteral("增减（%）")},
            .widths = {10, 16, 10, 10, 10, 10},
            .rows = analysis::comparison_figure_rows(years),
            .figures = {false, false, true, true, true, true}};
}

// The comparison of the summary with the archive of year, or of the latest year that has one
// when year has none, read on a worker: it holds everything it uses by value.
ComparisonRead read_comparison(const ProgramLayout& layout, const bureau::BureauProgram& program,
                               int year, const StopFlag& stop) {
    ComparisonRead read;
    read.years = layout.archive_years();
    if (read.years.empty()) {
        read.error = no_archive_text(layout);
        return read;
    }
    // The years are taken to be in ascending order, so the last is the latest. With archives for
    // 2021 and 2023, a year of 0 or 2022 becomes 2023, while 2021 is kept.
    if (std::find(read.years.begin(), read.years.end(), year) == read.years.end()) {
        year = read.years.back();
    }
    // Set before anything is read, so that a failed read still tells the window which year was
    // tried.
    read.year = year;
    RecordEngine engine;
    bureau::SummaryYearsRead figures = bureau::read_summary_years(engine, layout, program, year);
    if (!figures.years) {
        read.error = figures.error;
        return read;
    }
    // A stopped read carries neither figures nor an error. It is not a result show_read can
    // display, since show_comparison relies on the figures.
    if (stop.stopped()) return read;
    read.figures = std::move(figures.years);
    // Made while both years still have their names; forget_names must stay after it. A year was
    // asked for, so earlier is taken to be present whenever the read succeeded.
    read.comparison = bureau::compare_years(read.figures->now, *read.figures->earlier);
    read.figures->now.forget_names();
    read.figures->earlier->forget_names();
    read.figure_rows = figure_table({.now = read.figures->now,
                                     .then = *read.figures->earlier,
                                     .comparison = read.comparison,
                                     .year = year,
                                     .archive = read.figures->earlier_path});
    // These tables too are built on the worker, which leaves the window only the handing over to
    // its models.
    read.appeared = named_record_table(analysis::appeared_text, read.comparison.appeared);
    read.disappeared = named_record_table(analysis::disappeared_text, read.comparison.disappeared);
    return read;
}

}  // namespace

YearComparisonWindow::YearComparisonWindow(SeasonWork& work)
    : QWidget(work.window()),
      work_(work),
      year_choice_(new QComboBox(this)),
      item_choice_(new QComboBox(this)),
      sources_(new QLabel(this)),
      figures_(new ResultTableModel(this)),
      shown_figures_(new ResultSortFilter(figures_, this)),
      appeared_heading_(new QLabel(this)),
      appeared_(new ResultTableModel(this)),
      disappeared_heading_(new QLabel(this)),
      disappeared_(new ResultTableModel(this)) {
    frame_season_window(*this, window_name);
    year_choice_->setObjectName(QStringLiteral("年份"));
    item_choice_->setObjectName(QStringLiteral("项目"));
    sources_->setObjectName(QStringLiteral("说明"));
    sources_->setWordWrap(true);
    sources_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    export_button_ = add_button(*buttons, QStringLiteral("导出…"));
    QPushButton* close = add_button(*buttons, QStringLiteral("关闭"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lay_out_choices());
    layout->addWidget(sources_);
    layout->addWidget(make_figures_view(), 3);
    layout->addLayout(lay_out_lists(), 2);
    layout->addLayout(buttons);
    resize(820, 680);

    // activated comes only from the user, not from show_years refilling the box. It also comes
    // when the same entry is picked again, hence the test against year_.
    connect(year_choice_, &QComboBox::activated, this, [this] {
        const int year = year_choice_->currentData().toInt();
        if (year != year_) compare_with(year);
    });
    connect(item_choice_, &QComboBox::currentTextChanged, this, [this](const QString& item) {
        // 全部项目 is a caption and no item, so it is passed on as an empty text instead of being
        // looked for in the column.
        shown_figures_->filter_column(1, item == all_items ? QString() : item);
    });
    connect(export_button_, &QPushButton::clicked, this, [this] { export_comparison(); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(&work_, &SeasonWork::summaryChanged, this, [this] { reading_.renew(); });
}

QLayout* YearComparisonWindow::lay_out_choices() {
    auto* choices = new QHBoxLayout;
    choices->addWidget(new QLabel(QStringLiteral("对比年份："), this));
    choices->addWidget(year_choice_);
    choices->addSpacing(24);
    choices->addWidget(new QLabel(QStringLiteral("项目："), this));
    choices->addWidget(item_choice_);
    choices->addStretch();
    return choices;
}

QTableView* YearComparisonWindow::make_figures_view() {
    QTableView* figures = make_list_view(this, QStringLiteral("对比表"), shown_figures_);
    // The statistics' order (全市, then the districts in the form's order) is the table's.
    figures->setSortingEnabled(false);
    figures->horizontalHeader()->setStretchLastSection(false);
    connect(figures_, &QAbstractItemModel::modelReset, figures, [figures, this] {
        // The items' long names take the width the figures leave.
        figures->horizontalHeader()->setStretchLastSection(false);
        // A resize mode can only be set on a section that exists, and show_nothing resets the
        // model with an empty table.
        if (figures_->columnCount() > 1) {
            figures->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
        }
    });
    return figures;
}

QLayout* YearComparisonWindow::lay_out_lists() {
    // Nothing filters these two lists from outside, so their filters are kept in no member, unlike
    // shown_figures_; the window is their parent.
    QTableView* appeared =
        make_list_view(this, QStringLiteral("新增表"), new ResultSortFilter(appeared_, this));
    QTableView* disappeared =
        make_list_view(this, QStringLiteral("减少表"), new ResultSortFilter(disappeared_, this));
    auto* lists = new QGridLayout;
    lists->addWidget(appeared_heading_, 0, 0);
    lists->addWidget(disappeared_heading_, 0, 1);
    lists->addWidget(appeared, 1, 0);
    lists->addWidget(disappeared, 1, 1);
    return lists;
}

// year_ is 0 until a comparison has been shown, and read_comparison turns that into the latest
// archive's year.
void YearComparisonWindow::refresh() { compare_with(year_); }

void YearComparisonWindow::compare_with(int year) {
    // Only a window that has shown nothing yet says that it is reading. Later readings leave the
    // present comparison in view until the new one arrives.
    if (!shown_) sources_->setText(reading_text());
    // The layout and the year are copied into the worker's function, but program is held by
    // reference and has to outlive the reading.
    reading_.start(
        [layout = work_.layout(), &program = work_.program(), year](const StopFlag& stop) {
            return read_comparison(layout, program, year, stop);
        },
        [this](ComparisonRead read) { show_read(std::move(read)); });
}

void YearComparisonWindow::show_read(ComparisonRead read) {
    if (!read.error.isEmpty()) {
        show_nothing(read.error);
        // The years are listed even after a failure, so that another one can be chosen when a
        // single archive is unreadable.
        show_years(read.years, read.year);
        tell_unread(*this, shown_, work_.dialogs(), read.error);
        return;
    }
    shown_ = true;
    // The year really read, which may not be the one asked for. If the window opened with 0 and
    // got 2023, later refreshes ask for 2023 even when an archive for 2024 has been added.
    year_ = read.year;
    // Must come before show_comparison, which takes read over by move.
    show_years(read.years, year_);
    show_comparison(std::move(read));
}

void YearComparisonWindow::show_years(const std::vector<int>& years, int chosen) {
    const QSignalBlocker quiet(year_choice_);
    year_choice_->clear();
    for (auto at = years.rbegin(); at != years.rend(); ++at) {
        year_choice_->addItem(analysis::year_text(*at), *at);
    }
    // findData gives -1 for a year not in the list, which leaves the box without a choice, as when
    // there is no archive at all.
    year_choice_->setCurrentIndex(year_choice_->findData(chosen));
}

// Needs years_ to be set: show_comparison fills it and enables the export, show_nothing empties it
// and disables the export.
analysis::ComparedYears YearComparisonWindow::compared_years() const {
    return {.now = years_->now,
            .then = *years_->earlier,
            .comparison = comparison_,
            .year = year_,
            .archive = years_->earlier_path};
}

void YearComparisonWindow::show_comparison(ComparisonRead read) {
    years_ = std::move(read.figures);
    comparison_ = std::move(read.comparison);
    sources_->setText(
        QStringLiteral("本年：汇总数据文件，%1 条记录；%2：%3，%4 条记录。")
            .arg(years_->now.records(0))
            .arg(analysis::year_text(year_), QDir::toNativeSeparators(years_->earlier_path))
            .arg(years_->earlier->records(0)));
    // The table goes in before the item choice is rebuilt, because the items are read back from
    // its rows.
    figures_->set_table(std::move(read.figure_rows));
    {
        // Remembered before the box is cleared, so that the user's item survives a new reading.
        // The blocker keeps clearing and refilling from running the filter at every change.
        const QString item = item_choice_->currentText();
        const QSignalBlocker quiet(item_choice_);
        item_choice_->clear();
        item_choice_->addItem(all_items);
        for (const QStringList& row : figures_->table().rows) {
            // The rows are grouped by district, so the first group alone names the items. Rows
            // (全市, A), (全市, B), (district, A) give A and B, and the loop stops at the third.
            // Without rows the body never runs, so front() is not called on an empty list.
            if (row[0] != figures_->table().rows.front()[0]) break;
            item_choice_->addItem(row[1]);
        }
        // An item that is no longer there gives -1, which max turns into 0, the entry 全部项目. The
        // same happens at the first reading, when no item was chosen before.
        item_choice_->setCurrentIndex(std::max(0, item_choice_->findText(item)));
    }
    // The box's signals were blocked, so the filter is brought into line here, once.
    shown_figures_->filter_column(
        1, item_choice_->currentIndex() == 0 ? QString() : item_choice_->currentText());
    appeared_->set_table(std::move(read.appeared));
    disappeared_->set_table(std::move(read.disappeared));
    // Counted from comparison_, as read.comparison has been moved from by now.
    appeared_heading_->setText(list_heading(analysis::appeared_text, comparison_.appeared.size()));
    disappeared_heading_->setText(
        list_heading(analysis::disappeared_text, comparison_.disappeared.size()));
    export_button_->setEnabled(true);
}

// The item choice is left as it is, so that the next comparison that can be read takes the same
// item up again.
void YearComparisonWindow::show_nothing(const QString& why) {
    years_.reset();
    sources_->setText(why);
    figures_->set_table({});
    appeared_->set_table({});
    disappeared_->set_table({});
    appeared_heading_->clear();
    disappeared_heading_->clear();
    export_button_->setEnabled(false);
}

void YearComparisonWindow::export_comparison() {
    const analysis::ComparedYears compared = compared_years();
    // The writer refers to the local compared, so export_table has to be done with it before it
    // returns.
    export_table(work_, QStringLiteral("与%1对比.csv").arg(analysis::year_text(year_)),
                 [&compared](const QString& path, analysis::ResultFormat format) {
                     return analysis::write_comparison_table(path, format, compared);
                 });
}

void open_year_comparison(SeasonWork& work) {
    open_season_window<YearComparisonWindow>(work, window_name);
}

}  // namespace inspection::ui
