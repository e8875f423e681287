#include "tools/bureautool/compare_command.h"

#include "common/console/standard_streams.h"
#include "tools/bureautool/command_line.h"
#include "tools/bureautool/comparison_report.h"
#include "tools/bureautool/program_summary.h"
#include "tools/bureautool/report_table.h"

namespace inspection::bureautool {

ExitCode compare_command(const QString& program_dir, const QStringList& arguments) {
    const CommandArguments parsed = parse_command_arguments(
        arguments,
        {.flags = {}, .valued = {{QStringLiteral("--report"), QStringLiteral("报告文件")}}});
    if (!parsed.error.isEmpty()) return usage_error(parsed.error);
    if (parsed.positional.size() != 1) {
        return usage_error(QStringLiteral("compare 需要一个年份，也只要一个"));
    }
    const std::optional<int> year = year_argument(parsed.positional.front());
    if (!year) {
        return usage_error(QStringLiteral("年份须是四位数字：%1").arg(parsed.positional.front()));
    }
    const std::optional<QString> report = parsed.value(QStringLiteral("--report"));
    if (const std::optional<ExitCode> refused = refuse_table_report(report)) return *refused;

    const std::optional<SummaryYears> years = read_summary_years(program_dir, year);
    if (!years) return ExitCode::nothing;
    const bureau::YearComparison comparison = bureau::compare_years(years->now, *years->earlier);
    const ComparisonReport compared{.now = years->now,
                                    .then = *years->earlier,
                                    .comparison = comparison,
                                    .year = *year,
                                    .archive = years->earlier_path};
    QString console;
    if (years->now.records(0) == 0) {
        console += QStringLiteral("汇总数据文件中没有记录，本年的数都是 0。\n");
    }
    if (report) {
        if (!write_comparison_report(*report, *report_format(*report), compared)) {
            tell(QStringLiteral("报告文件无法写入：%1").arg(*report));
            return ExitCode::nothing;
        }
        console += QStringLiteral("报告：%1\n").arg(*report);
    } else {
        console += comparison_text(compared);
    }
    write_stdout(console.toUtf8());
    return ExitCode::ok;
}

}  // namespace inspection::bureautool
