/*
 * Writes the summary or the statistics to an Excel workbook and tells the officer the outcome.
 * Both commands end in export_workbook and differ in the source they pass; the statistics are
 * computed and stored before their workbook is written.
 */
#include "kgsummary/workbook_commands.h"

#include "common/bureau/summary_workbook.h"
#include "common/statistics/district_statistics.h"

namespace inspection::kgsummary {

WorkbookCommands::WorkbookCommands(ProgramState& state, ui::Dialogs& dialogs)
    : state_(state), dialogs_(dialogs) {}

void WorkbookCommands::export_workbook(bureau::WorkbookSource source) {
    const bureau::WorkbookOutcome outcome =
        bureau::export_summary_workbook(state_.engine, state_.layout, summary_workbooks(), source);
    dialogs_.tell(outcome.result == bureau::WorkbookOutcome::Result::saved
                      ? QStringLiteral("Excel文件导出成功！")
                      : bureau::workbook_failure_text(outcome));
}

void WorkbookCommands::export_summary_workbook() {
    export_workbook(bureau::WorkbookSource::summary);
}

void WorkbookCommands::compute_district_statistics() {
    const statistics::StatisticsResult result =
        statistics::compute_district_statistics(state_.engine, state_.layout, statistics_layout());
    // Any result but stored ends the command here, so no workbook is made from totals that were
    // not stored.
    if (result != statistics::StatisticsResult::stored) {
        dialogs_.tell(statistics::failure_text(result));
        return;
    }
    export_workbook(bureau::WorkbookSource::statistics);
    // Follows the message export_workbook has already given, so the officer sees two in turn.
    dialogs_.tell(QStringLiteral("统计数据结束！"));
}

}  // namespace inspection::kgsummary
