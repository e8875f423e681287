#pragma once

#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "common/bureau/bureau_rules.h"
#include "common/bureau/summary_browser.h"
#include "common/bureau/summary_workbook.h"
#include "common/record/program_layout.h"
#include "common/statistics/district_statistics.h"
#include "common/ui/clock.h"
#include "common/ui/dialogs.h"
#include "common/ui/record_display.h"

namespace inspection::ui {

// What a bureau program tells its officer, in its own words.
struct BureauTexts {
    QString duplicate;                   // a record the summary holds already
    std::optional<QString> added;        // after each record added; none: no message
    std::optional<QString> import_done;  // after a whole file; none: no message
    QString chosen_file_refused;         // followed by the reason
    QString query_not_found;
    std::array<QString, 3> confirmations;      // after a verdict is stored, by item
    std::optional<QString> no_verdict_chosen;  // none: storing without a choice does nothing
    QString no_record_shown;                   // a verdict chosen while no record is shown
    QString workbook_saved;
};

// One bureau program as data: its records, workbooks, statistics and texts.
struct BureauProgram {
    bureau::BureauRules rules;
    bureau::SummaryWorkbookLayout workbooks;
    statistics::StatisticsLayout statistics;
    BureauTexts texts;
};

// The work both bureau programs do alike, with its messages: the program's files and engine,
// where browsing stands, and the commands on them. The windows add what they show and hide.
class BureauCommands {
public:
    BureauCommands(const QString& program_dir, const BureauProgram& program, Dialogs& dialogs,
                   const Clock& clock);

    // Asks "是否清空以前的数据？" and on Yes empties the summary file.
    void offer_to_empty_summary();
    // Merges the records of a chosen file into the summary file, telling of each as the program
    // does.
    void import_file(const QString& path);
    // display_record's work on files and controls: the record at the browse position of
    // current_record_file in the controls, or, with none there, empty controls and why.
    void show_record(const RecordDisplay& display);
    // Runs the query; true when a record was found and the window should show it.
    bool find(const QString& name_text, const QString& code_text);
    // A step back or forward, after asking before leaving a shown record without a verdict;
    // true when the window should show the record now at the browse position.
    bool step(bool forward);
    // Stores the verdict item chosen (from 0; -1 for none) with today's date in the shown record.
    void store_verdict(int item);
    void export_summary_file();
    void export_summary_workbook();
    // Totals the summary per district, then prints the statistics.
    void compute_district_statistics();

    // Called with true before a workbook is written and with false afterwards.
    std::function<void(bool writing)> on_workbook_writing;

    const ProgramLayout layout;
    RecordEngine engine;
    bureau::SummaryBrowser browser;

private:
    void export_workbook(bureau::WorkbookSource source);

    const BureauProgram& program_;
    Dialogs& dialogs_;
    const Clock& clock_;
};

}  // namespace inspection::ui
