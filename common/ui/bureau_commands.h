#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "common/bureau/bureau_program.h"
#include "common/bureau/summary_browser.h"
#include "common/record/program_layout.h"
#include "common/ui/clock.h"
#include "common/ui/dialogs.h"
#include "common/ui/record_display.h"

namespace inspection::ui {

// The work both bureau programs do alike, with its messages: the program's files and engine,
// where browsing stands, and the commands on them. The windows add what they show and hide.
class BureauCommands {
public:
    // Keeps program, dialogs and clock by reference: they must outlive the commands (the
    // programs' descriptions live as long as the process, the window's dialogs and clock as long
    // as the window).
    BureauCommands(const QString& program_dir, const bureau::BureauProgram& program,
                   Dialogs& dialogs, const Clock& clock);

    const ProgramLayout& layout() const { return layout_; }

    // Asks "是否清空以前的数据？" and on Yes empties the summary file, after keeping a copy of
    // it in 备份; without the copy nothing is emptied.
    void offer_to_empty_summary();
    // Merges the records of a chosen file into the summary file, telling of each as the program
    // does; a program that takes only this year's files refuses one whose path names no year.
    void import_file(const QString& path);
    // display_record's work on files and controls: the record at the browse position of
    // current_record_file in the controls, or, with none there, empty controls and why.
    void show_record(const RecordDisplay& display);
    // Runs the query; true when a record was found and the window should show it.
    bool find(const QString& name_text, const QString& code_text);
    // The steps to the previous and the next record, after asking before leaving a shown record
    // without a verdict; true when the window should show the record now at the browse position.
    bool step_back();
    bool step_forward();
    // Closes every record file and looks for the archive of year; true when the window should
    // show its record at the browse position, false after telling that there is none.
    bool find_year_archive(int year);
    // The next display shows the first record of the summary file.
    void go_to_first_record() { browser_.set_position(1); }
    // The next display shows record (from 1) of the summary file, whatever file it showed before.
    void go_to_summary_record(int record) {
        browser_.point_at_summary_file();
        browser_.set_position(record);
    }
    // No verdict can reach the record shown last until a new display.
    void forget_shown_record() { browser_.forget_shown_record(); }
    // Stores the verdict item chosen (from 0; -1 for none) with today's date in the shown record,
    // while it still holds the verdict shown; otherwise shows in display what it holds now.
    void store_verdict(int item, const RecordDisplay& display);
    void export_summary_file();
    void export_summary_workbook();
    // Totals the summary per district, then prints the statistics.
    void compute_district_statistics();

    // Called with true before a workbook is written and with false afterwards.
    std::function<void(bool writing)> on_workbook_writing;
    // Called after a command may have changed the summary file's records.
    std::function<void()> on_summary_changed;

private:
    QString verdict_changed_text(const bureau::VerdictOutcome& outcome) const;
    // Asks before leaving a shown record without a verdict; true when the step may go on.
    bool may_leave_shown_record();
    void export_workbook(bureau::WorkbookSource source);
    void summary_changed() const {
        if (on_summary_changed) on_summary_changed();
    }

    const ProgramLayout layout_;
    RecordEngine engine_;
    // Refers to layout_ and engine_, so it is declared after them.
    bureau::SummaryBrowser browser_;
    const bureau::BureauProgram& program_;
    Dialogs& dialogs_;
    const Clock& clock_;
};

}  // namespace inspection::ui
