#include "kgsummary/workbook_commands.h"

#include "common/bureau/summary_workbook.h"
#include "common/statistics/district_statistics.h"

namespace inspection::kgsummary {

WorkbookCommands::WorkbookCommands(ProgramState& state, ui::Dialogs& dialogs)
    : state_(state), dialogs_(dialogs) {}

bool WorkbookCommands::export_workbook(bureau::WorkbookSource source) {
    using Result = bureau::WorkbookOutcome::Result;
    const bureau::WorkbookOutcome outcome =
        bureau::export_summary_workbook(state_.engine, state_.layout, summary_workbooks(), source);
    switch (outcome.result) {
        case Result::saved:
            dialogs_.tell(QStringLiteral("Excel文件导出成功！"));
            return true;
        case Result::no_record:
            dialogs_.tell(QStringLiteral("Excel文件导出失败：系统中没有数据，请先导入数据！"));
            break;
        case Result::too_many_records:
            dialogs_.tell(
                QStringLiteral("Excel文件导出失败：共有%1条记录，一张Excel表格最多只能容纳%2条！")
                    .arg(outcome.records)
                    .arg(outcome.capacity));
            break;
        case Result::unreadable:
            dialogs_.tell(QStringLiteral("Excel文件导出失败：") + outcome.detail);
            break;
        case Result::unsafe_name:
            dialogs_.tell(QStringLiteral("Excel文件导出失败：县市区名称不能用作文件名！"));
            break;
        case Result::not_saved:
            dialogs_.tell(QStringLiteral("Excel文件导出失败：无法写入程序目录下的“数据”文件夹！"));
            break;
    }
    return false;
}

void WorkbookCommands::export_summary_workbook() {
    export_workbook(bureau::WorkbookSource::summary);
}

void WorkbookCommands::compute_district_statistics() {
    using statistics::StatisticsResult;
    switch (statistics::compute_district_statistics(state_.engine, state_.layout,
                                                    statistics_layout())) {
        case StatisticsResult::stored:
            export_workbook(bureau::WorkbookSource::statistics);
            dialogs_.tell(QStringLiteral("统计数据结束！"));
            return;
        case StatisticsResult::summary_unreadable:
            dialogs_.tell(
                QStringLiteral("统计数据失败：汇总数据文件基础库.edb无法读取，统计数据没有改变。"));
            return;
        case StatisticsResult::statistics_unreadable:
            dialogs_.tell(
                QStringLiteral("统计数据失败：统计数据文件统计库.edb无法打开，统计数据没有改变。"));
            return;
        case StatisticsResult::not_written:
            dialogs_.tell(QStringLiteral(
                "统计数据失败：统计数据文件统计库.edb无法写入，其中原有的数据没有改变。"));
            return;
    }
}

}  // namespace inspection::kgsummary
