/*
 * Shows the summary as a table to filter, sort and export, and sets one verdict for many chosen
 * records. refresh() starts a background reading whose result show_read() puts into the model; the
 * filter boxes act on the model alone, without a new reading. A verdict goes from the selection
 * through two dialogs to a background write, and verdicts_written() tells how it ended. While the
 * write runs, the verdict button is disabled and closing is put off.
 */
#include "common/ui/season/overview_window.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QHeaderView>
#include <algorithm>

#include "common/bureau/summary_failure.h"
#include "common/bureau/verdict_history.h"
#include "common/bureau/verdict_texts.h"
#include "common/bureau/verdict_writer.h"
#include "common/record/value_lists.h"
#include "common/text/date_text.h"
#include "common/ui/season/column_widths.h"
#include "common/ui/season/list_filters.h"
#include "common/ui/season/result_table_model.h"
#include "common/ui/season/season_window_frame.h"
#include "common/ui/season/table_export.h"

namespace inspection::ui {

namespace {

const QString window_name = QStringLiteral("总览");
const QString all_verdicts = QStringLiteral("全部");
// Stands in the filter for an empty verdict; apply_filters() turns it back into an empty text.
const QString no_verdict = QStringLiteral("未年检");
// QProgressBar puts the percentage in place of %p, so the last sign remains: 40%.
const QString writing_text = QStringLiteral("正在设定年检结果… %p%");

}  // namespace

OverviewWindow::OverviewWindow(SeasonWork& work)
    : QWidget(work.window()), work_(work), model_(new OverviewModel(work.program(), this)) {
    frame_season_window(*this, window_name);
    resize(980, 600);
    auto* layout = new QVBoxLayout(this);

    auto* filters = new QHBoxLayout;
    const NameAndDistrictFilters first =
        add_name_and_district_filters(*filters, work.program().kind);
    text_ = first.text;
    district_ = first.district;
    filters->addWidget(new QLabel(QStringLiteral("年检结果：")));
    verdict_ = new QComboBox;
    verdict_->setObjectName(QStringLiteral("年检结果"));
    // Must stay the first item, as apply_filters() takes index 0 for no filter.
    verdict_->addItem(all_verdicts);
    verdict_->addItems(verdict_items());
    verdict_->addItem(no_verdict);
    filters->addWidget(verdict_);
    layout->addLayout(filters);

    view_ = make_result_view(this, QStringLiteral("总览表"), model_);
    view_->setSortingEnabled(true);
    // Enabling sorting sorts at once by the header's current section. Column -1 takes that back,
    // so the table opens in the summary's order with no column marked.
    view_->sortByColumn(-1, Qt::AscendingOrder);
    view_->horizontalHeader()->setSortIndicatorShown(true);
    layout->addWidget(view_, 1);

    auto* bottom = new QHBoxLayout;
    count_ = new QLabel;
    count_->setObjectName(QStringLiteral("状态"));
    bottom->addWidget(count_, 1);
    progress_ = new QProgressBar;
    progress_->setObjectName(QStringLiteral("进度"));
    progress_->setFormat(writing_text);
    progress_->hide();
    bottom->addWidget(progress_, 1);
    verdict_button_ = add_button(*bottom, QStringLiteral("设定年检结果…"));
    QPushButton* export_button = add_button(*bottom, QStringLiteral("导出…"));
    QPushButton* close_button = add_button(*bottom, QStringLiteral("关闭"));
    layout->addLayout(bottom);

    // Connected only after the boxes are filled, since adding the first item to an empty box
    // already changes its current index.
    connect(text_, &QLineEdit::textChanged, this, [this] { apply_filters(); });
    connect(district_, &QComboBox::currentIndexChanged, this, [this] { apply_filters(); });
    connect(verdict_, &QComboBox::currentIndexChanged, this, [this] { apply_filters(); });
    // A double click or Enter shows the record, as every display of the main window does.
    connect(view_, &QTableView::activated, this, [this](const QModelIndex& index) {
        work_.host().show_summary_record(model_->shown_row(index.row()).record, 0);
    });
    // The selection model belongs to the model set on the view, so this connection has to come
    // after make_result_view().
    connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { show_count(); });
    writing_ = new VerdictWriting(this, [this](int done) { progress_->setValue(done); });
    connect(verdict_button_, &QPushButton::clicked, this, [this] { set_verdicts(); });
    // The table is taken at the click, so the export holds the rows then shown, in their sorted
    // order.
    connect(export_button, &QPushButton::clicked, this,
            [this] { export_table(work_, QStringLiteral("总览.xls"), model_->shown_table()); });
    connect(close_button, &QPushButton::clicked, this, &QWidget::close);
    connect(&work_, &SeasonWork::summaryChanged, this, [this] { reading_.renew(); });
}

void OverviewWindow::refresh() {
    // Only before the first table: later readings leave the count of the rows still on show.
    if (!shown_) count_->setText(reading_text());
    // The layout is copied into the reading but the program is only referred to, so the program
    // must outlive the reading.
    reading_.start([layout = work_.layout(), &program = work_.program()](
                       const StopFlag& stop) { return read_overview_table(layout, program, stop); },
                   [this](OverviewRead read) { show_read(std::move(read)); });
}

void OverviewWindow::show_read(OverviewRead read) {
    // Without a table the rows shown before, if there were some, stay as they are.
    if (!read.table) {
        tell_unread(*this, shown_, work_.dialogs(), read.failure);
        return;
    }
    shown_ = true;
    // Asked before set_rows() fills the model. The columns are fitted when records first arrive,
    // and later readings leave the widths the officer may have changed.
    const bool first = model_->total() == 0 && model_->rowCount() == 0;
    model_->set_rows(std::move(*read.table));
    fill_district_choice(*district_, model_->districts());
    if (first) {
        fit_columns(*view_, [this](int column) { return model_->widest_text(column); });
    }
    // A model reset clears the selection without emitting selectionChanged, so the count must be
    // renewed here.
    show_count();
}

void OverviewWindow::closeEvent(QCloseEvent* event) {
    // The write is one transaction: it ends as it would have, and its outcome is told.
    if (writing_->running()) {
        // verdicts_written() sees this and calls close(), which comes through here again, so
        // running() must be false by then.
        close_when_written_ = true;
        progress_->setFormat(writing_text + QStringLiteral("，完成后关闭窗口"));
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void OverviewWindow::apply_filters() {
    OverviewFilters filters{
        .text = text_->text().trimmed(), .district = chosen_district(*district_), .verdict = {}};
    // Index 0 sets no verdict filter at all, which is not the same as the empty text set for 未年检.
    if (verdict_->currentIndex() > 0) {
        filters.verdict =
            verdict_->currentText() == no_verdict ? QString() : verdict_->currentText();
    }
    model_->set_filters(std::move(filters));
    show_count();
}

void OverviewWindow::show_count() {
    const QString unit = work_.program().kind.code ? QStringLiteral("所") : QStringLiteral("个");
    QString text =
        QStringLiteral("显示 %1 / 共 %2 %3").arg(model_->rowCount()).arg(model_->total()).arg(unit);
    // The rows a verdict for many would reach, counted where the officer chooses them.
    if (const qsizetype chosen = view_->selectionModel()->selectedRows().size(); chosen > 0) {
        text += QStringLiteral("，已选 %1 %2").arg(chosen).arg(unit);
    }
    count_->setText(text);
}

void OverviewWindow::set_verdicts() {
    const QString unit = work_.program().inspection_report.record_unit;
    const QModelIndexList selected = view_->selectionModel()->selectedRows();
    if (selected.isEmpty()) {
        work_.dialogs().tell(
            QStringLiteral("请先在表中选择要设定年检结果的%1（可以多选）。").arg(unit.mid(1)));
        return;
    }
    const RecordKind& kind = work_.program().kind;
    // Only what the verdict needs of each record chosen, not its whole row: a verdict for tens
    // of thousands would hold all their texts at once.
    std::vector<int> chosen;
    chosen.reserve(std::size_t(selected.size()));
    for (const QModelIndex& index : selected) chosen.push_back(model_->shown_record(index.row()));
    // The selection comes in no promised order. Sorted record indexes put the targets and the
    // names in the summary's order, however the table is sorted.
    std::sort(chosen.begin(), chosen.end());
    std::vector<bureau::VerdictTarget> targets;
    targets.reserve(chosen.size());
    QStringList names;
    names.reserve(qsizetype(chosen.size()));
    // The indexes hold only until the model gets new rows, so they are turned into targets before
    // a dialog opens. Each pass adds one target and one name, which keeps the two lists in step.
    for (const int record : chosen) {
        bureau::VerdictTarget& target = targets.emplace_back(model_->rows().verdict_target(record));
        names.append(kind.code
                         ? bureau::record_label(model_->rows().name(record).toString(), target.key)
                         : bureau::record_label(target.key, target.key));
    }
    const std::optional<VerdictChoice> choice = work_.dialogs().choose_verdict(
        QStringLiteral("设定年检结果（已选 %1 %2）").arg(targets.size()).arg(unit), verdict_items(),
        work_.clock().today());
    // Nothing has been written yet: leaving this dialog, or answering the next with anything but
    // yes, ends here without a trace.
    if (!choice) return;
    // The item is an index into the same list that the dialog was given, so both must come from
    // verdict_items().
    const QString verdict = verdict_items().value(choice->item);
    const QString named = bureau::named_records_text(names, unit);
    if (work_.dialogs().message(QStringLiteral("将 %1的年检结果设为“%2”？").arg(named, verdict),
                                QString(), Buttons::yes_no_default_no) != Answer::yes) {
        return;
    }
    write_verdicts({.targets = std::move(targets),
                    .item = choice->item,
                    .date = choice->date,
                    .now = work_.clock().now()},
                   named, verdict);
}

void OverviewWindow::write_verdicts(VerdictRequest request, const QString& named,
                                    const QString& verdict) {
    // Taken out first, because the request is moved into the writing below while the message at
    // the end still needs the date.
    const QDate date = request.date;
    // Each record counts for two steps, so 3 records give a range from 0 to 6.
    progress_->setRange(0, int(request.targets.size()) * 2);
    progress_->setValue(0);
    show_writing(true);
    writing_->start(work_.layout(), work_.program().kind, std::move(request),
                    [this, named, verdict, date](const VerdictsWritten& written) {
                        // Comes before the outcome is told, so the button and the host are
                        // released before a message opens.
                        show_writing(false);
                        verdicts_written(written, named, verdict, date);
                    });
}

void OverviewWindow::show_writing(bool writing) {
    // Disabled for the whole write, so that a second one cannot be started from this window.
    verdict_button_->setEnabled(!writing);
    progress_->setVisible(writing);
    work_.host().summary_writer_running(writing);
}

void OverviewWindow::verdicts_written(const VerdictsWritten& written, const QString& named,
                                      const QString& verdict, QDate date) {
    // When the summary could not be opened, the outcome says nothing and is not looked at.
    if (written.open_error != OpenError::none) {
        work_.dialogs().tell(
            bureau::summary_unopened_text(work_.layout().base_record_file(), written.open_error) +
            QStringLiteral("没有设定任何年检结果。"));
    } else {
        tell_verdicts_outcome(written.outcome, named, verdict, date);
    }
    // Last, so that the officer has been told the outcome before the window goes.
    if (close_when_written_) close();
}

void OverviewWindow::tell_verdicts_outcome(const bureau::VerdictOutcome& outcome,
                                           const QString& named, const QString& verdict,
                                           QDate date) {
    const QString unit = work_.program().inspection_report.record_unit;
    // Every result returns from its own case and there is no default, so a compiler that checks
    // enumerators can point out a result added later.
    switch (outcome.result) {
        case bureau::VerdictResult::stored:
            // Announced through the shared work rather than by refresh(), because other users of
            // the summary may listen too.
            work_.summary_changed();
            work_.dialogs().tell(QStringLiteral("已将 %1的年检结果设为“%2”，年检日期 %3。")
                                     .arg(named, verdict, date_text(date)));
            return;
        case bureau::VerdictResult::verdict_changed:
            // The table no longer matches the file, so the new reading is started before the
            // message, which speaks of the refreshed table. The case of a moved file does the
            // same, while the two failures after it leave the table as it is.
            refresh();
            work_.dialogs().tell(
                QStringLiteral("没有设定任何年检结果：在您查看之后，%1的年检结果已被改动：%2。"
                               "总览已显示保存的年检结果，请核对后重新选择。")
                    .arg(unit.mid(1), bureau::changed_verdicts_text(outcome.changed, unit)));
            return;
        case bureau::VerdictResult::moved:
            refresh();
            work_.dialogs().tell(
                QStringLiteral("汇总数据文件在此期间被改动过，没有设定任何年检结果。请在刷新后的"
                               "总览中重新选择。"));
            return;
        case bureau::VerdictResult::history_failed:
            work_.dialogs().tell(bureau::verdict_history_unjoined_text(
                bureau::verdict_history_file(work_.layout()), outcome.history_error));
            return;
        case bureau::VerdictResult::write_failed:
            work_.dialogs().tell(
                QStringLiteral("年检结果保存失败：汇总数据文件%1，没有设定任何年检结果，其中原有的"
                               "数据没有改变。")
                    .arg(cannot_write_text(outcome.write_error)));
            return;
    }
}

void open_overview(SeasonWork& work) { open_season_window<OverviewWindow>(work, window_name); }

}  // namespace inspection::ui
