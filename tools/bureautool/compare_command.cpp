/*
 * Compares the summary with one year's archive and tells the result on the console or in a table
 * file. The arguments, the year and the report path are settled before the summary and the archive
 * are read; then one ComparedYears feeds either the table writer or comparison_text. A failure
 * ends the command early, and the text for standard output is written only at the end, after the
 * report has been written.
 */
#include "tools/bureautool/compare_command.h"

#include "common/analysis/comparison_table.h"
#include "common/console/standard_streams.h"
#include "tools/bureautool/command_line.h"
#include "tools/bureautool/comparison_console.h"
#include "tools/bureautool/output_path.h"
#include "tools/bureautool/program_summary.h"

namespace inspection::bureautool {

// help_text in main joins these parts to those of the other commands and adds a line end only
// after usage, so the other parts must bring their own.
const CommandHelp compare_help = {
    .usage = "bureautool [--dir 程序目录] compare 年份 [--report 报告文件]",
    .entry =
        R"(  compare 年份        把汇总与 历年数据 中该年的存档相比：全市和各区县的统计数（与“导出统计”
                      算法相同，只在内存中计算，统计库.edb 不变），每个区县、每个统计项列出本年、
                      该年、增减和增减百分比（该年为 0 时百分比一栏为空）；然后列出按编码（学前班：
                      按名称）新增和减少的记录。存档的取法与窗口的年份命令相同：“年份年*.edb”中按
                      文件名排在第一个的。
)",
    .options =
        R"(                      compare 的报告：CSV 的列为 区县,项目,名称,编码,本年,该年,增减,增减（%）；
                      Excel 工作簿用统计表的表头，每个统计项下并列本年、该年、增减和增减（%）。
)",
    .notes = "",
    .exit_codes = R"(
compare 和 report 的退出码：
  0  报告已写出（汇总中没有记录时，报告说明这一点）。
  1  用法错误：未知的选项，缺少年份或报告文件，年份不是四位数字，compare 的报告文件结尾不是
     .csv 或 .xls，report 的报告文件结尾不是 .pdf。
  2  什么也没写：汇总数据文件不存在、密码不对或已损坏；历年数据 中没有该年的存档，或存档无法
     打开；报告文件无法写入。任何数据文件都不会被改动。
)",
};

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
    const std::optional<QString> table = parsed.value(QStringLiteral("--report"));
    if (const std::optional<ExitCode> refused = refuse_table_path(table)) return *refused;

    // years->earlier is dereferenced below without a test, which relies on it being filled when a
    // year is passed in.
    const std::optional<bureau::SummaryYears> years = read_summary_years(program_dir, year);
    if (!years) return ExitCode::nothing;
    const bureau::YearComparison comparison = bureau::compare_years(years->now, *years->earlier);
    const analysis::ComparedYears compared{.now = years->now,
                                           .then = *years->earlier,
                                           .comparison = comparison,
                                           .year = *year,
                                           .archive = years->earlier_path};
    QString console;
    // A count of zero in row 0 is taken to mean an empty summary; the comparison still goes ahead,
    // with this line before it.
    if (years->now.records(0) == 0) {
        console += QStringLiteral("汇总数据文件中没有记录，本年的数都是 0。\n");
    }
    if (table) {
        // The dereference needs an ending that yields a format, so the path check above has to
        // stay ahead of it.
        if (!analysis::write_comparison_table(*table, *analysis::result_format(*table), compared)) {
            tell(QStringLiteral("报告文件无法写入：%1").arg(*table));
            return ExitCode::nothing;
        }
        console += QStringLiteral("报告：%1\n").arg(*table);
    } else {
        console += comparison_text(compared);
    }
    write_stdout(console.toUtf8());
    return ExitCode::ok;
}

}  // namespace inspection::bureautool
