#include "common/ui/season/verdict_history_window.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QSet>
#include <QTableView>

#include "common/analysis/verdict_history_table.h"
#include "common/bureau/summary_failure.h"
#include "common/bureau/verdict_history_filter.h"
#include "common/ui/season/list_filters.h"
#include "common/ui/season/season_window_frame.h"
#include "common/ui/season/table_export.h"

namespace inspection::ui {

namespace {

// The constructor and open_verdict_history() share this name, by which a window already open is
// found instead of a second being made.
const QString window_name = QStringLiteral("年检记录");

// Starts disabled, in step with the unchecked box that switches the range on.
QDateEdit* make_day_edit(const QString& name, QDate day) {
    auto* edit = new QDateEdit(day);
    edit->setObjectName(name);
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    edit->setCalendarPopup(true);
    edit->setEnabled(false);
    return edit;
}

}  // namespace

VerdictHistoryWindow::VerdictHistoryWindow(SeasonWork& work)
    : QWidget(work.window()),
      work_(work),
      model_(new ResultTableModel(this)),
      sorted_(new ResultSortFilter(model_, this)) {
    frame_season_window(*this, window_name);
    resize(1000, 560);
    auto* layout = new QVBoxLayout(this);

    auto* filters = new QHBoxLayout;
    const NameAndDistrictFilters first =
        add_name_and_district_filters(*filters, work.program().kind);
    text_ = first.text;
    district_ = first.district;
    // The days are a choice of their own: a range that is always set would hide what lies
    // outside it without the officer asking.
    by_day_ = new QCheckBox(QStringLiteral("日期从"));
    by_day_->setObjectName(QStringLiteral("按日期"));
    filters->addWidget(by_day_);
    const QDate today = work.clock().today();
    from_ = make_day_edit(QStringLiteral("起始日期"), today.addMonths(-1));
    filters->addWidget(from_);
    filters->addWidget(new QLabel(QStringLiteral("至")));
    to_ = make_day_edit(QStringLiteral("截止日期"), today);
    filters->addWidget(to_);
    layout->addLayout(filters);

    QTableView* view = make_list_view(this, QStringLiteral("年检记录表"), sorted_);
    layout->addWidget(view, 1);

    auto* bottom = new QHBoxLayout;
    count_ = new QLabel;
    count_->setObjectName(QStringLiteral("状态"));
    bottom->addWidget(count_, 1);
    QPushButton* export_button = add_button(*bottom, QStringLiteral("导出…"));
    QPushButton* close_button = add_button(*bottom, QStringLiteral("关闭"));
    layout->addLayout(bottom);

    connect(text_, &QLineEdit::textChanged, this, [this] { apply_filters(); });
    connect(district_, &QComboBox::currentIndexChanged, this, [this] { apply_filters(); });
    connect(by_day_, &QCheckBox::toggled, this, [this](bool on) {
        from_->setEnabled(on);
        to_->setEnabled(on);
        apply_filters();
    });
    connect(from_, &QDateEdit::dateChanged, this, [this] { apply_filters(); });
    connect(to_, &QDateEdit::dateChanged, this, [this] { apply_filters(); });
    connect(export_button, &QPushButton::clicked, this, [this] {
        export_table(work_, QStringLiteral("年检记录.xls"), sorted_->shown_table());
    });
    connect(close_button, &QPushButton::clicked, this, &QWidget::close);
    connect(&work_, &SeasonWork::summaryChanged, this, [this] { reading_.renew(); });
}

void VerdictHistoryWindow::refresh() {
    if (!shown_) count_->setText(reading_text());
    reading_.start([layout = work_.layout(), &kind = work_.program().kind](
                       const StopFlag&) { return read_history(layout, kind); },
                   [this](History history) { show_history(std::move(history)); });
}

VerdictHistoryWindow::History VerdictHistoryWindow::read_history(const ProgramLayout& layout,
                                                                 const RecordKind& kind) {
    History history{.read = bureau::read_verdict_history(layout), .table = {}, .districts = {}};
    if (history.read.error != OpenError::none) return history;
    history.table = analysis::verdict_history_table(kind, history.read.entries);
    QSet<QString> districts;
    for (const bureau::VerdictEntry& entry : history.read.entries) districts.insert(entry.district);
    history.districts = QStringList(districts.begin(), districts.end());
    return history;
}

void VerdictHistoryWindow::show_history(History history) {
    const bureau::VerdictHistoryRead& read = history.read;
    if (read.error != OpenError::none) {
        tell_unread(*this, shown_, work_.dialogs(),
                    bureau::verdict_history_unread_text(
                        bureau::verdict_history_file(work_.layout()), read.error));
        return;
    }
    shown_ = true;
    entries_ = std::move(history.read.entries);
    fill_district_choice(*district_, std::move(history.districts));
    model_->set_table(std::move(history.table));
    apply_filters();
}

void VerdictHistoryWindow::apply_filters() {
    bureau::VerdictHistoryFilter filter{.district = chosen_district(*district_),
                                        .text = text_->text().trimmed(),
                                        .from = {},
                                        .to = {}};
    if (by_day_->isChecked()) {
        filter.from = from_->date();
        filter.to = to_->date();
    }
    sorted_->filter_rows(
        [this, filter](int row) { return filter.admits(entries_[std::size_t(row)]); });
    count_->setText(
        entries_.empty()
            ? QStringLiteral("尚无年检记录：每设定一次年检结果，这里就多一条。")
            : QStringLiteral("显示 %1 / 共 %2 条").arg(sorted_->rowCount()).arg(entries_.size()));
}

void open_verdict_history(SeasonWork& work) {
    open_season_window<VerdictHistoryWindow>(work, window_name);
}

}  // namespace inspection::ui
