#include "common/ui/season/data_check_window.h"

#include <QDynamicPropertyChangeEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <optional>
#include <vector>

#include "common/analysis/record_check.h"
#include "common/ui/season/background_reading.h"
#include "common/ui/season/check_listing.h"
#include "common/ui/season/choice_box.h"
#include "common/ui/season/column_widths.h"
#include "common/ui/season/finding_model.h"
#include "common/ui/season/result_table_model.h"
#include "common/ui/season/season_window_frame.h"
#include "common/ui/season/season_work.h"
#include "common/ui/season/table_export.h"

namespace inspection::ui {

namespace {

const QString window_name = QStringLiteral("数据检查");

// The report's table of a kind, without rows: its columns, their widths and figures.
analysis::ResultTable report_of(const RecordKind& kind) {
    return analysis::check_result_table({.kind = kind, .records = {}, .findings = {}});
}

class DataCheckWindow : public QWidget {
public:
    explicit DataCheckWindow(SeasonWork& work);

    // Checks the summary on a worker, compared with the year chosen, and lists what the check
    // found, the filters and the year kept; a summary that cannot be read is told, and the
    // window closes when it showed nothing yet. An archive that cannot be read is told in the
    // count line, the rules' findings listed.
    void refresh();

protected:
    // The status says that a check runs while one does.
    bool event(QEvent* event) override;

private:
    // The filters by district and rule, and the year to compare with.
    QLayout* lay_out_filters();
    // Gives the columns, at first, the widths the report gives them.
    void set_report_widths();
    // Offers the years of 历年数据, newest first, keeping the year chosen.
    void offer_years();
    std::optional<int> year_chosen() const;
    void show_check(CheckRead read);
    void list(CheckListing listing);
    void filter();
    void show_count();
    void open_finding(const QModelIndex& index);

    SeasonWork& work_;
    FindingModel* findings_;
    QTableView* view_;
    ChoiceBox districts_;
    ChoiceBox problems_;
    ChoiceBox years_;
    QLabel* count_;
    QString count_text_;       // of the whole check
    std::vector<int> widths_;  // of the columns, in pixels
    bool sized_ = false;       // to the widest texts of the first findings
    bool shown_ = false;       // a check, once one arrived
    BackgroundReading<CheckRead> reading_{this};
};

DataCheckWindow::DataCheckWindow(SeasonWork& work)
    : QWidget(work.window()),
      work_(work),
      findings_(new FindingModel(report_of(work.program().kind), this)),
      view_(make_result_view(this, QStringLiteral("检查表"), findings_)),
      districts_(this, QStringLiteral("区县筛选"), QStringLiteral("全部区县")),
      problems_(this, QStringLiteral("规则筛选"), QStringLiteral("全部")),
      years_(this, QStringLiteral("对比年份"), QStringLiteral("不比较")),
      count_(new QLabel(this)) {
    frame_season_window(*this, window_name);
    resize(1040, 600);

    count_->setObjectName(QStringLiteral("状态"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(count_, 1);
    QPushButton* export_button = add_button(*buttons, QStringLiteral("导出…"));
    QPushButton* close_button = add_button(*buttons, QStringLiteral("关闭"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lay_out_filters());
    layout->addWidget(view_, 1);
    layout->addLayout(buttons);
    set_report_widths();

    for (ChoiceBox* choice : {&districts_, &problems_}) {
        connect(choice->box(), &QComboBox::currentIndexChanged, this, [this] { filter(); });
    }
    connect(years_.box(), &QComboBox::currentIndexChanged, this, [this] { refresh(); });
    // A double click, or Enter on the current row.
    connect(view_, &QAbstractItemView::activated, this,
            [this](const QModelIndex& index) { open_finding(index); });
    connect(export_button, &QPushButton::clicked, this, [this] {
        export_table(work_, QStringLiteral("数据检查.xls"), findings_->shown_table());
    });
    connect(close_button, &QPushButton::clicked, this, &QWidget::close);
    connect(&work, &SeasonWork::summaryChanged, this, [this] {
        offer_years();
        reading_.renew();
    });
}

bool DataCheckWindow::event(QEvent* event) {
    if (event->type() == QEvent::DynamicPropertyChange &&
        static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == "reading" &&
        property("reading").toBool()) {
        count_->setText(shown_ ? QStringLiteral("正在重新检查…") : reading_text());
    }
    return QWidget::event(event);
}

QLayout* DataCheckWindow::lay_out_filters() {
    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("区县："), this));
    filters->addWidget(districts_.box());
    filters->addSpacing(16);
    filters->addWidget(new QLabel(QStringLiteral("规则："), this));
    filters->addWidget(problems_.box(), 1);
    filters->addSpacing(16);
    filters->addWidget(new QLabel(QStringLiteral("与上年比较："), this));
    filters->addWidget(years_.box());
    return filters;
}

void DataCheckWindow::set_report_widths() {
    // In characters of the digits' width.
    const int digit = view_->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    for (const std::uint16_t characters : report_of(work_.program().kind).widths) {
        widths_.push_back(characters * digit + 12);
    }
    view_->setSortingEnabled(true);
    view_->sortByColumn(0, Qt::AscendingOrder);
}

void DataCheckWindow::offer_years() {
    const std::vector<int> years = work_.layout().archive_years();
    std::vector<QString> newest_first;
    for (auto year = years.rbegin(); year != years.rend(); ++year) {
        newest_first.push_back(QStringLiteral("%1年").arg(*year));
    }
    years_.offer(std::move(newest_first));
}

std::optional<int> DataCheckWindow::year_chosen() const {
    const std::optional<QString> year = years_.chosen();
    if (!year) return std::nullopt;
    return year->chopped(1).toInt();
}

void DataCheckWindow::refresh() {
    offer_years();
    reading_.start([layout = work_.layout(), &kind = work_.program().kind, year = year_chosen()](
                       const StopFlag& stop) { return read_check(layout, kind, year, stop); },
                   [this](CheckRead read) { show_check(std::move(read)); });
}

void DataCheckWindow::show_check(CheckRead read) {
    if (!read.failure) {
        shown_ = true;
        list(std::move(read.listing));
        return;
    }
    if (!shown_) {
        tell_unread(*this, false, work_.dialogs(), *read.failure);
        return;
    }
    // An open list whose summary cannot be read again lists nothing and says why.
    list({});
    count_text_ = *read.failure;
    show_count();
}

void DataCheckWindow::list(CheckListing listing) {
    count_text_ = listing.count_text;
    districts_.offer(listing.districts);
    problems_.offer(listing.rules);
    // A new table resets the header: the columns keep the widths they had, the officer's own.
    QHeaderView& header = *view_->horizontalHeader();
    if (header.count() == int(widths_.size())) {
        for (int column = 0; column < header.count(); ++column) {
            widths_[std::size_t(column)] = header.sectionSize(column);
        }
    }
    findings_->show_findings(std::move(listing), districts_.chosen(), problems_.chosen());
    if (!sized_ && !findings_->empty()) {
        fit_columns(*view_, [this](int column) { return findings_->widest_text(column); });
        sized_ = true;
    } else {
        for (std::size_t column = 0; column + 1 < widths_.size(); ++column) {
            view_->setColumnWidth(int(column), widths_[column]);
        }
    }
    show_count();
}

void DataCheckWindow::filter() {
    findings_->set_filters(districts_.chosen(), problems_.chosen());
    show_count();
}

void DataCheckWindow::show_count() {
    if (findings_->empty()) {
        count_->setText(count_text_);
        return;
    }
    count_->setText(count_text_ + QStringLiteral("当前显示 %1 处。").arg(findings_->rowCount()));
}

void DataCheckWindow::open_finding(const QModelIndex& index) {
    if (!index.isValid() || index.row() >= findings_->rowCount()) return;
    const ListedFinding& finding = findings_->shown_finding(index.row());
    // A district's total has no record to show.
    if (finding.record == 0) return;
    work_.host().show_summary_record(finding.record, finding.field);
}

}  // namespace

void open_data_check(SeasonWork& work) {
    // An open window is checked again, as well as raised.
    if (auto* open = dynamic_cast<DataCheckWindow*>(work.open_window(window_name))) {
        open->refresh();
    }
    open_season_window<DataCheckWindow>(work, window_name);
}

}  // namespace inspection::ui
