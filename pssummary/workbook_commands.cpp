/*
 * Runs the two Excel commands on the engine and layout of the shared program state. Both end in
 * export_workbook, which differs only by the source it is given and tells the result itself. The
 * statistics command first has the totals computed and stored, since its workbook is printed from
 * them.
 */
#include "pssummary/workbook_commands.h"

#include "common/statistics/district_statistics.h"

namespace inspection::pssummary {

WorkbookCommands::WorkbookCommands(ProgramState& state, RecordPanel& panel, WindowPanels& panels,
                                   ui::Dialogs& dialogs)
    : state_(state), panel_(panel), panels_(panels), dialogs_(dialogs) {}

void WorkbookCommands::export_workbook(bureau::WorkbookSource source) {
    QLabel* progress = panel_.progress_label();
    progress->show();
    // The label has to reach the screen before the work blocks the window.
    progress->repaint();
    panels_.hide_import_panel();
    const bureau::WorkbookOutcome outcome =
        bureau::export_summary_workbook(state_.engine, state_.layout, summary_workbooks(), source);
    progress->hide();
    dialogs_.tell(outcome.result == bureau::WorkbookOutcome::Result::saved
                      ? QStringLiteral("Excel文件成功！")
                      : bureau::workbook_failure_text(outcome));
}

void WorkbookCommands::export_summary_workbook() {
    export_workbook(bureau::WorkbookSource::summary);
}

void WorkbookCommands::compute_district_statistics() {
    const statistics::StatisticsResult result =
        statistics::compute_district_statistics(state_.engine, state_.layout, statistics_layout());
    // Any result but stored ends the command here, so no workbook is printed from totals that were
    // not stored.
    if (result != statistics::StatisticsResult::stored) {
        dialogs_.tell(statistics::failure_text(result));
        return;
    }
    // This tells its own outcome first, so the closing message is a second one.
    export_workbook(bureau::WorkbookSource::statistics);
    dialogs_.tell(QStringLiteral("统计数据结束！"));
}

}  // namespace inspection::pssummary
