#include "common/ui/season/batch_import_window.h"

#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <memory>

#include "common/intake/season_intake.h"
#include "common/ui/season/background_reading.h"
#include "common/ui/season/column_widths.h"
#include "common/ui/season/intake_worker.h"
#include "common/ui/season/result_table_model.h"
#include "common/ui/season/season_window_frame.h"
#include "common/ui/season/season_work.h"
#include "common/ui/season/table_export.h"

namespace inspection::ui {
namespace {

namespace result = intake::result;
using intake::SeasonIntakeEnd;
using intake::SeasonIntakeOutcome;

const QString window_name = QStringLiteral("批量导入");

// What the import works from, read before its dry run: the roster (the latest year archive) and
// the submission files of the folder chosen; the folder is not walked when the roster cannot be
// read.
struct Sources {
    intake::RosterRead roster;
    intake::SubmissionPaths found;
};

// The import's outcome with its roster's comparison made again against the summary as stored
// now; nothing when the summary cannot be read.
std::optional<SeasonIntakeOutcome> compared_again(const ProgramLayout& layout,
                                                  const RecordKind& kind,
                                                  const intake::Roster& roster,
                                                  SeasonIntakeOutcome outcome) {
    RecordEngine engine;
    if (layout.open(engine, layout.base_record_file()) != OpenError::none) return std::nullopt;
    const std::optional<std::vector<bureau::NamedRecord>> summary =
        bureau::read_named_records(engine, kind);
    engine.close_all_record_files();
    if (!summary) return std::nullopt;
    std::vector<intake::IntakeRow>& rows = outcome.results.rows;
    std::erase_if(rows, [](const intake::IntakeRow& row) {
        return row.result == result::not_reported || row.result == result::added;
    });
    outcome.results.completeness = bureau::compare_with_roster(roster.records, *summary);
    for (intake::IntakeRow& row : intake::completeness_rows(
             outcome.results.completeness, roster.path, layout.base_record_file())) {
        rows.push_back(std::move(row));
    }
    return outcome;
}

Sources read_sources(const ProgramLayout& layout, const RecordKind& kind, const QString& folder) {
    Sources sources{.roster = intake::read_roster(layout, kind, std::nullopt), .found = {}};
    if (sources.roster.error.isEmpty()) {
        sources.found = intake::find_submission_files({folder}, layout);
    }
    return sources;
}

// Why nothing can be imported from the sources, or nothing when they can be.
std::optional<QString> refusal(const Sources& sources) {
    if (!sources.roster.error.isEmpty()) {
        return sources.roster.error + QStringLiteral("没有导入任何数据。");
    }
    if (!sources.found.error.isEmpty()) {
        return sources.found.error + QStringLiteral("。没有导入任何数据。");
    }
    return std::nullopt;
}

// A row as the table shows it: a file of the folder named from the folder, the roster and the
// summary from the program directory, as the lines above the table name both, so that the names
// fit; the exported table keeps whole paths, as the tool's does.
QStringList cells(const intake::IntakeRow& row, const QStringList& folders) {
    QString file = row.file;
    for (const QString& folder : folders) {
        if (file.startsWith(folder)) {
            file.remove(0, folder.size());
            break;
        }
    }
    return {file, row.district, row.name, row.code, row.result, row.reason};
}

// The result table before its first row.
analysis::ResultTable empty_table() {
    return {.sheet_name = {}, .columns = intake::intake_columns(), .widths = {}, .rows = {}};
}

// Who reported against the roster, in a sentence: after a dry run as it would be.
QString completeness_line(const intake::IntakeResults& results,
                          const bureau::BureauProgram& program) {
    if (!results.roster) {
        return QStringLiteral("没有名册（历年数据中没有年度存档），不检查谁未上报。");
    }
    const bureau::DistrictCount city = bureau::city_count(results.completeness);
    return QStringLiteral("名册中 %1 %2：%3已上报 %4，未上报 %5；名册外新增 %6。")
        .arg(city.in_roster)
        .arg(program.inspection_report.record_unit)
        .arg(results.dry_run ? QStringLiteral("导入后") : QString())
        .arg(city.reported)
        .arg(city.not_reported)
        .arg(city.added);
}

// Why a run stopped before its end, as the status line says it: the officer's 停止, or what kept
// file (the summary or its copy) from being written.
QString stop_reason(const SeasonIntakeOutcome& outcome, const QString& file) {
    if (outcome.end != SeasonIntakeEnd::write_failed) return QStringLiteral("原因：按了“停止”。");
    return QStringLiteral("原因：%1%2。")
        .arg(file, cannot_write_text(outcome.write_error, outcome.lock_holders));
}

// The import of a season's folder: the roster and the folder read on a worker while the window
// shows, then a dry run, whose results the officer reads before the real run writes anything.
// The window's property "reading" is true while it reads.
class BatchImportWindow : public QWidget {
public:
    BatchImportWindow(SeasonWork& work, const QString& folder);

    // Whether its import has ended or was stopped: the window has nothing more to do.
    bool ended() const { return stage_ == Stage::finished; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class Stage { reading, previewing, previewed, importing, finished };

    void make_controls(const QString& folder);
    void sources_read(Sources sources);
    QString source_text() const;
    void fit_columns();
    intake::SeasonIntake season(bool dry_run) const;
    // Runs the intake on a worker, its rows and progress shown as they come.
    void run_intake(bool dry_run);
    void add_rows(std::vector<intake::IntakeRow> rows);
    void show_progress(int files_done, int imported);
    // Keeps the outcome's rows and shows them: the rows of a group of records whose commit failed
    // were shown as they were merged and are not among them.
    void keep_results(const SeasonIntakeOutcome& outcome);
    void preview_finished(const SeasonIntakeOutcome& outcome);
    void start_import();
    void stop_import();
    void import_finished(const SeasonIntakeOutcome& outcome);
    void show_finished(const SeasonIntakeOutcome& outcome);
    // After an import that compared the summary with the roster: compares it again, as it is
    // now that another window or program changed it.
    void compare_again();
    // Tells what kept a run from ending as asked, if anything did.
    void tell_failure(const SeasonIntakeOutcome& outcome);
    void tell_unopened(OpenError error);
    void export_results();
    void show_stage(Stage stage);
    QPushButton* add_button(QHBoxLayout* row, const QString& text,
                            void (BatchImportWindow::*command)());

    SeasonWork& work_;
    const QString folder_;
    // The folder chosen and the program directory, each with its trailing slash.
    const QStringList shortened_;
    intake::SubmissionPaths found_;
    std::shared_ptr<const intake::Roster> roster_;
    BackgroundReading<Sources> reading_;
    // The roster compared again once the summary changed after the import.
    BackgroundReading<std::optional<SeasonIntakeOutcome>> comparing_;
    Stage stage_ = Stage::reading;
    std::vector<intake::IntakeRow> results_;
    std::optional<SeasonIntakeOutcome> finished_;  // of the import, once it has ended
    ResultTableModel* model_;
    QLabel* source_;
    QTableView* view_;
    QLabel* status_;
    QProgressBar* progress_;
    QPushButton* start_;
    QPushButton* cancel_;
    QPushButton* stop_;
    QPushButton* export_;
    QPushButton* close_;
    // Declared last and so destroyed first, while the fields that its handlers reach through the
    // window still exist.
    std::unique_ptr<IntakeWorker> worker_;
};

BatchImportWindow::BatchImportWindow(SeasonWork& work, const QString& folder)
    : QWidget(work.window(), Qt::Window),
      work_(work),
      folder_(folder),
      shortened_({QDir::cleanPath(folder) + QLatin1Char('/'),
                  QDir::cleanPath(work.layout().dir()) + QLatin1Char('/')}),
      reading_(this),
      comparing_(this),
      model_(new ResultTableModel(this)) {
    setObjectName(window_name);
    setWindowTitle(window_name);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(960, 600);
    make_controls(folder);
    show_stage(Stage::reading);
    status_->setText(reading_text());
    connect(&work_, &SeasonWork::summaryChanged, this, [this] { compare_again(); });
    // The roster may be a whole year's archive and the folder thousands of files: read on a
    // worker, with copies of what it needs.
    reading_.start([layout = work.layout(), &kind = work.program().kind,
                    folder](const StopFlag&) { return read_sources(layout, kind, folder); },
                   [this](Sources sources) { sources_read(std::move(sources)); });
}

void BatchImportWindow::make_controls(const QString& folder) {
    auto* layout = new QVBoxLayout(this);
    // Two lines from the start, as once read, so that the table does not move.
    source_ = new QLabel(QStringLiteral("文件夹：%1\n名册：%2")
                             .arg(QDir::toNativeSeparators(folder), reading_text()),
                         this);
    source_->setObjectName(QStringLiteral("来源"));
    source_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(source_);

    model_->set_table(empty_table());
    view_ = make_result_view(this, QStringLiteral("结果表"), model_);
    layout->addWidget(view_, 1);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("状态"));
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(status_);

    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("进度"));
    // Busy until the files are counted.
    progress_->setRange(0, 0);
    progress_->setFormat(QStringLiteral("%v / %m 个文件"));
    layout->addWidget(progress_);

    auto* buttons = new QHBoxLayout;
    // 停止 stands at the other end of the row from 关闭, which takes the right end when the import
    // ends: a click meant to stop an import that has just ended never closes the window.
    stop_ = add_button(buttons, QStringLiteral("停止"), &BatchImportWindow::stop_import);
    buttons->addStretch();
    start_ = add_button(buttons, QStringLiteral("开始导入"), &BatchImportWindow::start_import);
    export_ = add_button(buttons, QStringLiteral("导出结果…"), &BatchImportWindow::export_results);
    cancel_ = add_button(buttons, QStringLiteral("取消"), nullptr);
    close_ = add_button(buttons, QStringLiteral("关闭"), nullptr);
    for (QPushButton* closing : {cancel_, close_}) {
        connect(closing, &QPushButton::clicked, this, &QWidget::close);
    }
    layout->addLayout(buttons);
}

void BatchImportWindow::sources_read(Sources sources) {
    if (const std::optional<QString> refused = refusal(sources)) {
        tell_unread(*this, false, work_.dialogs(), *refused);
        return;
    }
    found_ = std::move(sources.found);
    roster_ = std::move(sources.roster.roster);
    source_->setText(source_text());
    progress_->setRange(0, int(found_.files.size()));
    show_stage(Stage::previewing);
    run_intake(true);
}

QString BatchImportWindow::source_text() const {
    return QStringLiteral("文件夹：%1（%2 个上报文件）\n名册：%3")
        .arg(QDir::toNativeSeparators(folder_))
        .arg(found_.files.size())
        .arg(roster_ ? QDir::toNativeSeparators(roster_->path) : QStringLiteral("无"));
}

void BatchImportWindow::fit_columns() {
    ui::fit_columns(*view_, [this](int column) { return model_->widest_text(column); });
}

QPushButton* BatchImportWindow::add_button(QHBoxLayout* row, const QString& text,
                                           void (BatchImportWindow::*command)()) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(text);
    if (command)
        connect(button, &QPushButton::clicked, this, [this, command] { (this->*command)(); });
    row->addWidget(button);
    return button;
}

// Apart from dry_run, both runs are described alike, with the same files and roster, so a file put
// into the folder after the preview is not picked up by the import. The year is read from the
// clock anew for each run.
intake::SeasonIntake BatchImportWindow::season(bool dry_run) const {
    return {.layout = work_.layout(),
            .program = work_.program(),
            .found = found_,
            .dry_run = dry_run,
            .roster = roster_,
            .year = work_.clock().today().year(),
            .scratch_prefix = QStringLiteral("batch-import")};
}

// The caller sets the stage first, because the opening show_progress already words its line by it.
// The rows of the dry run are cleared so that those of the import do not follow them in the table.
void BatchImportWindow::run_intake(bool dry_run) {
    model_->set_table(empty_table());
    progress_->setValue(0);
    show_progress(0, 0);
    // The previous worker is destroyed here. By then it has finished, as the start button is
    // enabled only once the preview has ended. The handlers capture the window and touch its
    // widgets, which Qt allows only on the GUI thread.
    worker_ = std::make_unique<IntakeWorker>(
        season(dry_run),
        IntakeWorker::Handlers{
            .rows = [this](std::vector<intake::IntakeRow> rows) { add_rows(std::move(rows)); },
            .progress = [this](int files_done,
                               int imported) { show_progress(files_done, imported); },
            .finished =
                [this, dry_run](const SeasonIntakeOutcome& outcome) {
                    if (dry_run) {
                        preview_finished(outcome);
                    } else {
                        import_finished(outcome);
                    }
                }});
    worker_->start();
}

void BatchImportWindow::add_rows(std::vector<intake::IntakeRow> rows) {
    // The table follows the rows as they come, unless the officer scrolled away from its end.
    QScrollBar* scroll = view_->verticalScrollBar();
    // Asked before the rows are added, since they raise the maximum and the view would then never
    // seem to be at its end. While everything fits, value and maximum are equal, so the table
    // follows from its first row.
    const bool at_end = scroll->value() == scroll->maximum();
    std::vector<QStringList> shown;
    shown.reserve(rows.size());
    for (const intake::IntakeRow& row : rows) shown.push_back(cells(row, shortened_));
    model_->append_rows(std::move(shown));
    if (at_end) view_->scrollToBottom();
}

void BatchImportWindow::show_progress(int files_done, int imported) {
    progress_->setValue(files_done);
    const qsizetype files = found_.files.size();
    if (stage_ == Stage::previewing) {
        status_->setText(QStringLiteral("正在试运行（不写入任何数据）：已检查 %1 / %2 个文件，"
                                        "将导入 %3 条记录……")
                             .arg(files_done)
                             .arg(files)
                             .arg(imported));
    } else if (stop_->isEnabled()) {
        status_->setText(QStringLiteral("正在导入：已处理 %1 / %2 个文件，已导入 %3 条记录……")
                             .arg(files_done)
                             .arg(files)
                             .arg(imported));
    }
}

void BatchImportWindow::keep_results(const SeasonIntakeOutcome& outcome) {
    results_ = outcome.results.rows;
    if (model_->rowCount() == static_cast<int>(results_.size())) return;
    model_->set_table(empty_table());
    add_rows(results_);
}

void BatchImportWindow::preview_finished(const SeasonIntakeOutcome& outcome) {
    keep_results(outcome);
    if (outcome.end == SeasonIntakeEnd::summary_unopened) {
        // The dry run opened a copy of the summary: the officer needs to hear why the summary
        // itself does not open.
        RecordEngine engine;
        const OpenError error = work_.layout().open(engine, work_.layout().base_record_file());
        tell_unopened(error != OpenError::none ? error : outcome.open_error);
        close();
        return;
    }
    if (outcome.end == SeasonIntakeEnd::write_failed) {
        work_.dialogs().tell(QStringLiteral("汇总数据文件的临时副本%1，试运行中途停止。"
                                            "程序目录里没有写入任何数据。")
                                 .arg(cannot_write_text(outcome.write_error)));
    } else if (outcome.end == SeasonIntakeEnd::summary_unread) {
        work_.dialogs().tell(QStringLiteral("试运行已完成，但汇总数据文件的临时副本无法读回，"
                                            "没有检查是否上报完整：%1")
                                 .arg(describe(OpenError::unreadable)));
    }
    QString text =
        outcome.end == SeasonIntakeEnd::completed || outcome.end == SeasonIntakeEnd::summary_unread
            ? QStringLiteral("试运行结果（还没有写入任何数据）：")
            : QStringLiteral("试运行中途停止：");
    text += intake::counts_text(outcome.results);
    if (outcome.end == SeasonIntakeEnd::write_failed) {
        text +=
            QStringLiteral("。") + stop_reason(outcome, QStringLiteral("汇总数据文件的临时副本"));
    }
    if (outcome.end == SeasonIntakeEnd::completed) {
        text += QLatin1Char('\n') + completeness_line(outcome.results, work_.program());
    }
    // The reasons, the last column, take the room that is left.
    fit_columns();
    view_->scrollToTop();
    show_stage(Stage::previewed);
    status_->setText(text);
}

void BatchImportWindow::start_import() {
    // import_finished is the only place that takes this back, so the finished handler has to run
    // for every import, also one ended by closing the window.
    work_.host().summary_writer_running(true);
    show_stage(Stage::importing);
    run_intake(false);
}

void BatchImportWindow::stop_import() {
    // This only asks: the stage stays importing until the worker reports its end, and closing the
    // window meanwhile still brings up the question.
    worker_->request_stop();
    stop_->setEnabled(false);
    status_->setText(QStringLiteral("正在停止：这条记录保存完就停下……"));
}

void BatchImportWindow::import_finished(const SeasonIntakeOutcome& outcome) {
    keep_results(outcome);
    work_.host().summary_writer_running(false);
    work_.summary_changed();
    tell_failure(outcome);
    show_stage(Stage::finished);
    show_finished(outcome);
}

void BatchImportWindow::show_finished(const SeasonIntakeOutcome& outcome) {
    finished_ = outcome;
    const bool completed =
        outcome.end == SeasonIntakeEnd::completed || outcome.end == SeasonIntakeEnd::summary_unread;
    QString text = completed ? QStringLiteral("导入完成：") : QStringLiteral("导入已停止：");
    text += intake::counts_text(outcome.results);
    if (outcome.end == SeasonIntakeEnd::completed) {
        text += QLatin1Char('\n') + completeness_line(outcome.results, work_.program());
    } else if (!completed) {
        text += QStringLiteral(
                    "，未处理 %1 个文件。%2\n已导入的记录都是完整的；再次批量导入这个"
                    "文件夹即可导入其余的记录。")
                    .arg(outcome.results.count(result::not_done))
                    .arg(stop_reason(outcome, QStringLiteral("汇总数据文件")));
    }
    fit_columns();
    status_->setText(text);
}

void BatchImportWindow::compare_again() {
    if (!finished_ || finished_->end != SeasonIntakeEnd::completed || !roster_) return;
    comparing_.start(
        [layout = work_.layout(), &kind = work_.program().kind, roster = roster_,
         outcome = *finished_](const StopFlag&) {
            return compared_again(layout, kind, *roster, outcome);
        },
        [this](std::optional<SeasonIntakeOutcome> outcome) {
            // A summary that cannot be read now leaves the comparison as it was: the
            // season's other windows tell why. A verdict, say, changes no one's
            // report: the table stays where the officer scrolled it.
            if (!outcome || outcome->results.rows == results_) return;
            results_ = outcome->results.rows;
            model_->set_table(empty_table());
            add_rows(results_);
            show_finished(*outcome);
        });
}

void BatchImportWindow::tell_failure(const SeasonIntakeOutcome& outcome) {
    const int imported = outcome.results.count(result::imported);
    switch (outcome.end) {
        case SeasonIntakeEnd::completed:
        case SeasonIntakeEnd::stopped:
            return;
        case SeasonIntakeEnd::summary_unopened:
            return tell_unopened(outcome.open_error);
        case SeasonIntakeEnd::summary_unread:
            return work_.dialogs().tell(
                QStringLiteral("导入已完成，但汇总数据文件无法读回，没有检查是否上报完整：%1")
                    .arg(describe(OpenError::unreadable)));
        case SeasonIntakeEnd::write_failed:
            return work_.dialogs().tell(
                QStringLiteral("汇总数据文件%1，导入中途停止。已导入 %2 条记录，每条都是完整的；"
                               "再次批量导入这个文件夹即可导入其余记录。")
                    .arg(cannot_write_text(outcome.write_error, outcome.lock_holders))
                    .arg(imported));
    }
}

void BatchImportWindow::export_results() {
    // The tool's table, whole paths and all.
    export_table(work_, QStringLiteral("批量导入结果.csv"),
                 [this](const QString& path, analysis::ResultFormat format) {
                     return intake::write_intake_table(path, format, results_, window_name);
                 });
}

void BatchImportWindow::tell_unopened(OpenError error) {
    work_.dialogs().tell(
        QStringLiteral("汇总数据文件无法打开：%1：%2没有导入任何数据。")
            .arg(QDir::toNativeSeparators(work_.layout().base_record_file()), describe(error)));
}

void BatchImportWindow::show_stage(Stage stage) {
    stage_ = stage;
    const bool before_import = stage <= Stage::previewed;
    start_->setVisible(before_import);
    start_->setEnabled(stage == Stage::previewed);
    cancel_->setVisible(before_import);
    stop_->setVisible(stage == Stage::importing);
    stop_->setEnabled(stage == Stage::importing);
    progress_->setVisible(stage != Stage::previewed && stage != Stage::finished);
    export_->setVisible(stage == Stage::finished);
    close_->setVisible(stage == Stage::finished);
}

void BatchImportWindow::closeEvent(QCloseEvent* event) {
    if (stage_ == Stage::importing) {
        // Nothing more is written while the officer decides; 否 goes on where the import stood.
        worker_->pause();
        const Answer answer = work_.dialogs().message(
            QStringLiteral("正在导入。停止导入并关闭窗口吗？\n已导入的记录都是完整的，"
                           "再次批量导入这个文件夹即可导入其余的记录。"),
            window_name, Buttons::yes_no);
        if (answer != Answer::yes) {
            worker_->resume();
            event->ignore();
            return;
        }
        // The run ends as a stop does: the main window learns of what was written.
        worker_->stop_and_wait();
    }
    // A preview wrote nothing: it is dropped as it stands; so is a reading, left to end on its
    // worker.
    if (worker_) worker_->abandon();
    reading_.stop();
    event->accept();
}

void BatchImportWindow::keyPressEvent(QKeyEvent* event) {
    // Esc closes the window, asking first while it imports, as its 取消 and 关闭 do.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace

void open_batch_import(SeasonWork& work) {
    // A window whose import has ended makes way for the next import; any other is only raised.
    auto* open = dynamic_cast<BatchImportWindow*>(work.open_window(window_name));
    if (open && !open->ended()) return work.show_window(open);
    const std::optional<QString> folder = work.dialogs().choose_folder(
        QStringLiteral("选择上报文件所在的文件夹"), work.submission_folder());
    if (!folder) return;
    work.set_submission_folder(*folder);
    auto* window = new BatchImportWindow(work, *folder);
    if (open) {
        window->setGeometry(open->geometry());
        delete open;
    }
    work.show_window(window);
}

}  // namespace inspection::ui
