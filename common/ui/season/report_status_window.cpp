/*
 * Compares the summary's records with a roster on a worker and shows the outcome as a table by
 * district and two lists, of the missing and of the new. Readings started by refresh, by a picked
 * roster or by a change of the summary hand their result to show_read, which decides whether it is
 * taken; show_status then puts it in the widgets and in the members that export_lists uses. A pick
 * waits in choosing_ and becomes chosen_roster_ only when its roster was read, so a refused file
 * leaves the shown roster in force.
 */
#include "common/ui/season/report_status_window.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <utility>

#include "common/bureau/summary_failure.h"
#include "common/bureau/summary_years.h"
#include "common/intake/completeness_table.h"
#include "common/intake/intake_results.h"
#include "common/intake/intake_roster.h"
#include "common/ui/common_texts.h"
#include "common/ui/season/named_record_table.h"
#include "common/ui/season/result_table_model.h"
#include "common/ui/season/season_window_frame.h"
#include "common/ui/season/season_work.h"
#include "common/ui/season/table_export.h"

namespace inspection::ui {
namespace {

const QString window_name = QStringLiteral("上报情况");

// The names of the summary's records, or why they cannot be read.
struct SummaryNames {
    // An empty vector is no failure: read_report_status gives up only when there is no vector at
    // all.
    std::optional<std::vector<bureau::NamedRecord>> records;
    QString error;
};

SummaryNames read_summary_names(const ProgramLayout& layout, const RecordKind& kind) {
    // Local to the call, so the worker shares no engine with another thread.
    RecordEngine engine;
    const QString path = layout.base_record_file();
    if (const OpenError error = layout.open(engine, path); error != OpenError::none) {
        return {.records = std::nullopt, .error = bureau::summary_unopened_text(path, error)};
    }
    SummaryNames names{.records = bureau::read_named_records(engine, kind), .error = {}};
    engine.close_all_record_files();
    if (!names.records) names.error = bureau::summary_unread_text(path);
    return names;
}

// How big the roster is: its records, and its units where it holds one twice, since the table
// counts such a unit once and its 名册 is then less than the records.
QString roster_size_text(int records, const bureau::Completeness& completeness,
                         const QString& unit) {
    // 120 records with one unit entered twice give 119 units, so both figures are told; 120 and
    // 120 give the short text.
    const int units = bureau::city_count(completeness).in_roster;
    if (units == records) return QStringLiteral("%1 条").arg(records);
    return QStringLiteral("%1 条记录，重复的只算一次：%2 %3").arg(records).arg(units).arg(unit);
}

// The tables of the completeness; without a roster, their columns alone.
void make_tables(ReportStatusRead& read) {
    read.districts = intake::completeness_table(read.completeness);
    // The table is made first and then emptied, so that the view keeps its column headings while
    // no district shows a figure that was compared with nothing.
    if (!read.roster) read.districts.rows.clear();
    read.not_reported =
        named_record_table(intake::result::not_reported, read.completeness.not_reported);
    read.added = named_record_table(intake::result::added, read.completeness.added);
}

// The summary against the roster given, or the latest year archive, read on a worker: it holds
// everything it uses by value.
ReportStatusRead read_report_status(const ProgramLayout& layout, const RecordKind& kind,
                                    const std::optional<QString>& given, const StopFlag& stop) {
    ReportStatusRead read;
    SummaryNames names = read_summary_names(layout, kind);
    if (!names.records) {
        // Returning before the roster is tried leaves roster_error empty; show_read relies on that
        // to tell the summary's reason instead.
        read.summary_error = names.error;
        return read;
    }
    if (stop.stopped()) return read;
    intake::RosterRead roster = intake::read_roster(layout, kind, given);
    // No roster and no error together mean that there was none to read, a case show_status words
    // differently from a roster that failed.
    read.roster_error = roster.error;
    // Without a roster nobody is missing or new: the lists stay empty.
    if (roster.roster) {
        read.completeness = bureau::compare_with_roster(roster.roster->records, *names.records);
        // Set only beside a finished comparison, so show_read can take a missing path as the sign
        // that a picked roster was not used.
        read.roster = roster.roster->path;
        read.roster_records = int(roster.roster->records.size());
    }
    make_tables(read);
    return read;
}

}  // namespace

// The district table takes its model directly and keeps the order of its rows; the two name lists
// go through a ResultSortFilter each, which sorts and leaves the model's own rows as they are.
ReportStatusWindow::ReportStatusWindow(SeasonWork& work)
    : QWidget(work.window()),
      work_(work),
      roster_line_(new QLabel(this)),
      districts_(new ResultTableModel(this)),
      not_reported_heading_(new QLabel(this)),
      not_reported_(new ResultTableModel(this)),
      added_heading_(new QLabel(this)),
      added_(new ResultTableModel(this)) {
    frame_season_window(*this, window_name);
    roster_line_->setObjectName(QStringLiteral("名册"));
    roster_line_->setWordWrap(true);
    roster_line_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    QTableView* districts = make_list_view(this, QStringLiteral("上报表"), districts_);
    // Five short columns share the width.
    districts->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    QTableView* not_reported =
        make_list_view(this, QStringLiteral("未上报表"), new ResultSortFilter(not_reported_, this));
    QTableView* added =
        make_list_view(this, QStringLiteral("新增表"), new ResultSortFilter(added_, this));

    auto* lists = new QGridLayout;
    lists->addWidget(not_reported_heading_, 0, 0);
    lists->addWidget(added_heading_, 0, 1);
    lists->addWidget(not_reported, 1, 0);
    lists->addWidget(added, 1, 1);

    auto* buttons = new QHBoxLayout;
    QPushButton* choose = add_button(*buttons, QStringLiteral("选择名册…"));
    buttons->addStretch();
    export_button_ = add_button(*buttons, QStringLiteral("导出…"));
    QPushButton* close = add_button(*buttons, QStringLiteral("关闭"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(roster_line_);
    layout->addWidget(districts, 3);
    layout->addLayout(lists, 2);
    layout->addLayout(buttons);
    resize(760, 680);

    connect(choose, &QPushButton::clicked, this, [this] { choose_roster(); });
    connect(export_button_, &QPushButton::clicked, this, [this] { export_lists(); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // The reading is repeated with the roster it was last started with, which is why a refused
    // pick must be followed by a refresh.
    connect(&work_, &SeasonWork::summaryChanged, this, [this] { reading_.renew(); });
}

void ReportStatusWindow::refresh() {
    // Forgets a pick still being read: otherwise show_read would take the result of this reading
    // for that pick and store it as chosen_roster_.
    choosing_.reset();
    read_with(chosen_roster_);
}

void ReportStatusWindow::choose_roster() {
    const std::optional<QString> path =
        work_.dialogs().open_titled_file(QStringLiteral("选择名册"), record_file_filter());
    if (!path) return;
    // Kept apart from chosen_roster_ until the file proves readable. A cancelled dialog has
    // returned above and changes nothing.
    choosing_ = path;
    read_with(path);
}

void ReportStatusWindow::read_with(const std::optional<QString>& roster) {
    // Only before the first result; later readings leave the old line standing beside the old
    // tables until new ones arrive.
    if (!shown_) roster_line_->setText(reading_text());
    // The layout and the roster's path go along as copies, so a later pick cannot alter a reading
    // under way; kind refers into the program, which has to outlive the reading.
    reading_.start(
        [layout = work_.layout(), &kind = work_.program().kind, roster](const StopFlag& stop) {
            return read_report_status(layout, kind, roster, stop);
        },
        [this](ReportStatusRead read) { show_read(std::move(read)); });
}

void ReportStatusWindow::show_read(ReportStatusRead read) {
    // Taken and cleared in one step, so that the next reading, after a change of the summary, is
    // not treated as a fresh pick.
    const std::optional<QString> chosen = std::exchange(choosing_, std::nullopt);
    if (chosen && !read.roster) {
        // The roster shown stays: the list the user had is still the list. Its reading starts
        // again, so that the summary's next change reads that roster, not the one refused.
        work_.dialogs().tell(read.roster_error.isEmpty() ? read.summary_error : read.roster_error);
        // Queued because this runs inside the callback of reading_, which refresh starts again;
        // the call waits until the callback has returned, and is dropped if the window is
        // destroyed first.
        QMetaObject::invokeMethod(
            this, [this] { refresh(); }, Qt::QueuedConnection);
        return;
    }
    // No pick can be pending here: a summary that cannot be read leaves no roster, and with a pick
    // that has returned above.
    if (!read.summary_error.isEmpty()) {
        tell_unread(*this, shown_, work_.dialogs(), read.summary_error);
        return;
    }
    shown_ = true;
    if (chosen) chosen_roster_ = chosen;
    // Told once, not each time the summary changes: the roster line keeps saying it.
    const bool told = roster_error_ == read.roster_error;
    roster_error_ = read.roster_error;
    if (!roster_error_.isEmpty() && !told) work_.dialogs().tell(roster_error_);
    show_status(std::move(read));
}

void ReportStatusWindow::show_status(ReportStatusRead read) {
    // The members come first, since the line below is composed from them and export_lists reads
    // them later.
    roster_ = std::move(read.roster);
    roster_records_ = read.roster_records;
    completeness_ = std::move(read.completeness);
    if (roster_) {
        roster_line_->setText(
            (chosen_roster_ ? QStringLiteral("名册：%1（%2）")
                            : QStringLiteral("名册：历年数据中最新的存档 %1（%2）"))
                .arg(QDir::toNativeSeparators(*roster_),
                     roster_size_text(roster_records_, completeness_,
                                      work_.program().inspection_report.record_unit)));
    } else if (!roster_error_.isEmpty()) {
        roster_line_->setText(roster_error_ +
                              QStringLiteral("\n请用“选择名册…”另选一个名册文件。"));
    } else {
        roster_line_->setText(
            QStringLiteral("历年数据中没有存档，没有名册可以对照：请用“选择名册…"
                           "”选一个名册文件（往年的汇总或存档）。"));
    }
    districts_->set_table(std::move(read.districts));
    not_reported_->set_table(std::move(read.not_reported));
    added_->set_table(std::move(read.added));
    // Counted from the models, because the tables in read have been moved away by now.
    not_reported_heading_->setText(
        list_heading(intake::result::not_reported, not_reported_->table().rows.size()));
    added_heading_->setText(list_heading(intake::result::added, added_->table().rows.size()));
    // export_lists dereferences roster_, so a reading without a roster disables the button.
    export_button_->setEnabled(roster_.has_value());
}

void ReportStatusWindow::export_lists() {
    // The rows the tool's intake report gives the roster, in its format.
    const std::vector<intake::IntakeRow> rows =
        intake::completeness_rows(completeness_, *roster_, work_.layout().base_record_file());
    export_table(work_, QStringLiteral("上报情况.csv"),
                 [&rows](const QString& path, analysis::ResultFormat format) {
                     return intake::write_intake_table(path, format, rows, window_name);
                 });
}

void open_report_status(SeasonWork& work) {
    open_season_window<ReportStatusWindow>(work, window_name);
}

}  // namespace inspection::ui
