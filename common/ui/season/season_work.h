#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "common/bureau/bureau_program.h"
#include "common/record/program_layout.h"
#include "common/ui/clock.h"
#include "common/ui/dialogs.h"
#include "common/ui/season/summary_watch.h"

namespace inspection::ui {

// What the season's windows ask of the main window.
struct SeasonHost {
    // Shows record (from 1) of the summary in the record panel as every display shows a record,
    // with the control that shows field marked (0: none marked).
    std::function<void(int record, int field)> show_summary_record;
    // Called with true when a command that writes the summary from another thread begins, and
    // with false when it has ended: meanwhile the window's own writing commands are disabled.
    std::function<void(bool running)> summary_writer_running;
};

// The menu 年检工作: the season's work over the program directory's summary, each in a window of
// its own that stays open beside the main window. Owned by the main window, which tells it when
// the summary changed; while a window of it is shown, it also looks whether another program
// changed the summary or 年检记录.edb.
class SeasonWork : public QObject {
    Q_OBJECT
public:
    // Keeps layout, program, dialogs and clock by reference: they outlive the main window.
    SeasonWork(QWidget* window, const ProgramLayout& layout, const bureau::BureauProgram& program,
               Dialogs& dialogs, const Clock& clock, SeasonHost host);
    ~SeasonWork() override;

    // The menu's items.
    void batch_import();     // 批量导入…
    void report_status();    // 上报情况
    void data_check();       // 数据检查
    void year_comparison();  // 年度对比
    void generate_report();  // 生成报告…
    void overview();         // 总览
    void verdict_history();  // 年检记录

    // What the season's windows work with.
    QWidget* window() const { return window_; }
    const ProgramLayout& layout() const { return layout_; }
    const bureau::BureauProgram& program() const { return program_; }
    Dialogs& dialogs() const { return dialogs_; }
    const Clock& clock() const { return clock_; }
    const SeasonHost& host() const { return host_; }
    // The folder of submissions last chosen for 批量导入, kept while the program runs (empty at
    // first), where the next folder dialog starts.
    const QString& submission_folder() const { return submission_folder_; }
    void set_submission_folder(const QString& folder) { submission_folder_ = folder; }

    // The window of the season's work named name, when it is open.
    QWidget* open_window(const QString& name) const;
    // Shows a window of the season's work, beside the main window, and brings it to the front;
    // from now on it follows what other programs write.
    void show_window(QWidget* season_window) const;

public slots:
    // The program changed the summary (an import, a verdict, emptied): the lists read it again.
    void summary_changed();

signals:
    // The summary or 年检记录.edb changed, by this program or another.
    void summaryChanged();

private:
    // Moves the season windows that cover the main window beside it.
    void move_aside_from_record() const;

    QPointer<QWidget> window_;
    const ProgramLayout& layout_;
    const bureau::BureauProgram& program_;
    Dialogs& dialogs_;
    const Clock& clock_;
    SeasonHost host_;
    SummaryWatch* watch_;
    QString submission_folder_;
};

}  // namespace inspection::ui
