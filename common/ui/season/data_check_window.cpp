#include "common/ui/season/data_check_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include <optional>
#include <set>
#include <vector>

#include "common/analysis/record_check.h"
#include "common/analysis/year_check.h"
#include "common/bureau/summary_failure.h"
#include "common/record/value_lists.h"
#include "common/ui/season/finding_filter.h"
#include "common/ui/season/season_window_frame.h"
#include "common/ui/season/season_work.h"
#include "common/ui/season/table_export.h"

namespace inspection::ui {

namespace {

const QString window_name = QStringLiteral("数据检查");

// A drop-down of "all" and a choice of texts, the choice kept apart from the items shown so that
// an empty text (a record without district) is a choice of its own.
class ChoiceBox {
public:
    ChoiceBox(QWidget* parent, const QString& name, const QString& all) : all_(all) {
        box_ = new QComboBox(parent);
        box_->setObjectName(name);
        box_->addItem(all);
    }

    QComboBox* box() const { return box_; }
    std::optional<QString> chosen() const {
        const int index = box_->currentIndex();
        if (index <= 0) return std::nullopt;
        return choices_[std::size_t(index - 1)];
    }
    // Offers choices in their order, keeping the choice made: one no longer offered stays, last.
    void offer(std::vector<QString> choices) {
        const std::optional<QString> kept = chosen();
        if (kept && std::find(choices.begin(), choices.end(), *kept) == choices.end()) {
            choices.push_back(*kept);
        }
        const QSignalBlocker quiet(box_);
        box_->clear();
        box_->addItem(all_);
        for (const QString& choice : choices) {
            box_->addItem(choice.isEmpty() ? QStringLiteral("（空）") : choice);
        }
        choices_ = std::move(choices);
        if (kept) {
            box_->setCurrentIndex(
                int(std::find(choices_.begin(), choices_.end(), *kept) - choices_.begin()) + 1);
        }
    }

private:
    QString all_;
    QComboBox* box_;
    std::vector<QString> choices_;
};

// The districts of the findings in the form's order, then any other text.
std::vector<QString> districts_found(const analysis::ResultTable& table) {
    std::set<QString, FormDistrictOrder> found;
    for (const QStringList& row : table.rows) found.insert(row.at(FindingFilter::district_column));
    return {found.begin(), found.end()};
}

// The rules found, once each, in the order of the kind's rules, the comparison with last year
// last. A rule of the kind is what the officer reads in the column 问题: each has a sentence of
// its own.
std::vector<QString> rules_found(const analysis::CheckResults& results,
                                 const std::vector<analysis::CheckLine>& lines) {
    std::set<const char*> found;
    for (const analysis::CheckFinding& finding : results.findings) {
        found.insert(finding.problem.problem);
    }
    std::vector<QString> rules;
    for (const RecordProblem& rule : every_problem(results.kind)) {
        if (!found.contains(rule.problem)) continue;
        const QString problem = QString::fromUtf8(rule.problem);
        if (std::find(rules.begin(), rules.end(), problem) == rules.end()) {
            rules.push_back(problem);
        }
    }
    const QString comparison = QString::fromUtf8(analysis::year_comparison_rule);
    if (std::any_of(lines.begin(), lines.end(),
                    [&](const analysis::CheckLine& line) { return line.rule == comparison; })) {
        rules.push_back(comparison);
    }
    return rules;
}

class DataCheckWindow : public QWidget {
public:
    explicit DataCheckWindow(SeasonWork& work);

    // Checks the summary, compared with the year chosen, and lists what the check found, the
    // filters and the year kept; the reason when the summary cannot be read. An archive that
    // cannot be read is told in the count line, the rules' findings listed.
    std::optional<QString> check();
    // The same when the summary changed: a summary that cannot be read lists nothing and says why.
    void check_again();

private:
    // The filters by district and rule, and the year to compare with.
    QLayout* lay_out_filters();
    // Gives the columns, at first, the widths the report gives them.
    void set_report_widths();
    // Offers the years of 历年数据, newest first, keeping the year chosen.
    void offer_years();
    std::optional<int> year_chosen() const;
    void list(const analysis::CheckResults& results);
    void filter();
    void show_count();
    void open_finding(const QModelIndex& index);

    SeasonWork& work_;
    // Kept between checks: its idle connection spares a recheck the key derivation.
    RecordEngine engine_;
    FindingFilter* findings_;
    QTableView* view_;
    ChoiceBox districts_;
    ChoiceBox problems_;
    ChoiceBox years_;
    QLabel* count_;
    std::vector<analysis::CheckLine> lines_;  // per row of the table
    QString count_text_;                      // of the whole check
    std::vector<int> widths_;                 // of the columns, in pixels
    bool sized_ = false;                      // to the first findings' texts
};

DataCheckWindow::DataCheckWindow(SeasonWork& work)
    : QWidget(work.window()),
      work_(work),
      findings_(new FindingFilter(new ResultTableModel(this), this)),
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
    connect(years_.box(), &QComboBox::currentIndexChanged, this, [this] { check_again(); });
    // A double click, or Enter on the current row.
    connect(view_, &QAbstractItemView::activated, this,
            [this](const QModelIndex& index) { open_finding(index); });
    connect(export_button, &QPushButton::clicked, this, [this] {
        export_table(work_, QStringLiteral("数据检查.xls"), findings_->shown_table());
    });
    connect(close_button, &QPushButton::clicked, this, &QWidget::close);
    connect(&work, &SeasonWork::summaryChanged, this, [this] { check_again(); });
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
    for (const std::uint16_t characters :
         analysis::check_result_table({.kind = work_.program().kind, .records = {}, .findings = {}})
             .widths) {
        widths_.push_back(characters * digit + 12);
    }
    view_->horizontalHeader()->setResizeContentsPrecision(200);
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

std::optional<QString> DataCheckWindow::check() {
    offer_years();
    const ProgramLayout& layout = work_.layout();
    const QString path = layout.base_record_file();
    if (const OpenError error = layout.open(engine_, path); error != OpenError::none) {
        return bureau::summary_unopened_text(path, error);
    }
    const std::optional<int> year = year_chosen();
    const analysis::YearCheck checked =
        analysis::check_with_year(engine_, layout, work_.program().kind, year.has_value(), year);
    engine_.close_all_record_files();
    const std::optional<analysis::CheckResults>& results = checked.results;
    const std::optional<analysis::YearArchiveRead>& archive = checked.archive;
    if (!results) return bureau::summary_unread_text(path);
    list(*results);
    if (archive && !archive->earlier) {
        count_text_ += archive->error + QStringLiteral("。");
        show_count();
    }
    return std::nullopt;
}

void DataCheckWindow::check_again() {
    const std::optional<QString> failure = check();
    if (!failure) return;
    list({.kind = work_.program().kind, .records = {}, .findings = {}});
    count_text_ = *failure;
    show_count();
}

void DataCheckWindow::list(const analysis::CheckResults& results) {
    lines_ = analysis::check_lines(results);
    analysis::ResultTable table = analysis::check_result_table(results);
    // A district's total, of no record, sorts after every record.
    std::vector<int> places;
    std::vector<QString> rules;
    places.reserve(lines_.size());
    rules.reserve(lines_.size());
    for (const analysis::CheckLine& line : lines_) {
        places.push_back(line.record == 0 ? std::numeric_limits<int>::max() : line.record);
        rules.push_back(line.rule);
    }
    count_text_ = !results.records.empty() && analysis::problem_count(results) == 0
                      ? QStringLiteral("检查了 %1 条记录，未发现问题。").arg(results.records.size())
                      : analysis::check_count_text(results);
    count_text_ += analysis::comparison_count_text(results);
    districts_.offer(districts_found(table));
    problems_.offer(rules_found(results, lines_));
    // Filtered before the rows arrive, so that they are sorted once.
    findings_->set_filters(districts_.chosen(), problems_.chosen());
    // A new table resets the header: the columns keep the widths they had, the officer's own.
    QHeaderView& header = *view_->horizontalHeader();
    if (header.count() == int(widths_.size())) {
        for (int column = 0; column < header.count(); ++column) {
            widths_[std::size_t(column)] = header.sectionSize(column);
        }
    }
    findings_->show_findings(std::move(table), std::move(places), std::move(rules));
    // The first findings give the columns their widths, after the rows at the top; the last
    // column takes the rest of the width.
    const bool first_findings = !sized_ && !lines_.empty();
    for (std::size_t column = 0; column + 1 < widths_.size(); ++column) {
        if (first_findings) {
            view_->resizeColumnToContents(int(column));
        } else {
            view_->setColumnWidth(int(column), widths_[column]);
        }
    }
    sized_ = sized_ || first_findings;
    show_count();
}

void DataCheckWindow::filter() {
    findings_->set_filters(districts_.chosen(), problems_.chosen());
    show_count();
}

void DataCheckWindow::show_count() {
    if (lines_.empty()) {
        count_->setText(count_text_);
        return;
    }
    count_->setText(count_text_ + QStringLiteral("当前显示 %1 处。").arg(findings_->rowCount()));
}

void DataCheckWindow::open_finding(const QModelIndex& index) {
    const int row = findings_->mapToSource(index).row();
    if (row < 0 || std::size_t(row) >= lines_.size()) return;
    const analysis::CheckLine& line = lines_[std::size_t(row)];
    // A district's total has no record to show.
    if (line.record == 0) return;
    work_.host().show_summary_record(line.record, line.field);
}

}  // namespace

void open_data_check(SeasonWork& work) {
    if (auto* open = dynamic_cast<DataCheckWindow*>(work.open_window(window_name))) {
        open->check_again();
        work.show_window(open);
        return;
    }
    auto* window = new DataCheckWindow(work);
    if (const std::optional<QString> failure = window->check()) {
        delete window;
        work.dialogs().tell(*failure);
        return;
    }
    work.show_window(window);
}

}  // namespace inspection::ui
