/*
 * Checks every record of a summary against the record rules and, on request, against an earlier
 * year, then prints the findings and may write them to a report. The arguments are settled first,
 * so a usage error is reported before any data file is opened. The summary is then opened and
 * checked, the engine gives up its files, and only then is the report written. Standard output is
 * written last, so a run that fails leaves it empty and speaks through tell or usage_error.
 */
#include "tools/bureautool/check_command.h"

#include "common/analysis/record_check.h"
#include "common/analysis/result_table.h"
#include "common/analysis/year_check.h"
#include "common/bureau/summary_failure.h"
#include "common/console/standard_streams.h"
#include "tools/bureautool/check_console.h"
#include "tools/bureautool/command_line.h"
#include "tools/bureautool/output_path.h"
#include "tools/bureautool/program_summary.h"

namespace inspection::bureautool {

// The exit codes listed here are those check_command returns, so the text and the function have to
// change together.
const CommandHelp check_help = {
    .usage = "bureautool [--dir 程序目录] check [--against 年份|latest] [--report 报告文件]",
    .entry =
        R"(  check               按记录规则检查汇总中的每一条记录。幼儿园：填报程序离开输入框时做的各项
                      检查（面积、班级数、校车、各项收费的范围，“其中”各项不超过总数，在园幼儿
                      总数等于大中小班人数之和），教职工总数等于专任教师、保育员、园长和其他人员
                      之和，名称不为空，编码是 9 个字符（按 GBK 计字节，汉字计 2 个），区县是表单
                      所列的区县之一。学前班：女生数、具有教师资格证数、具有保育员资格证数不超过
                      各自的总数，名称不为空，区县是表单所列的区县之一。问题一栏是填报程序的提示，
                      程序没有提示的规则用一句话说明。什么也不写入数据文件。
                      --against 年份 再把每条记录与 历年数据 中该年的存档比较（存档的取法与
                      compare 相同；--against latest 取年份最大的存档，与报到名册相同），按编码
                      （学前班：按名称）找去年的同一条记录：人数、班数、收费、面积等数字的变化
                      超过该项的相对界限并且超过绝对界限的，或去年填了今年空着（或反过来）的，
                      每项一行，规则为“与上年比较”，问题一栏如“幼儿总数：去年 120，今年 1200，
                      增加 900%”；去年没有的记录列一行“去年无此园”（学前班：“去年无此班”），
                      只供查看，不算问题；各区县的合计数变化超过相对界限的，每项一行，序号和编码
                      为空，名称为“（区县合计）”。各项界限列在 bureautool 的使用说明
                      bureautool.md 中（Linux 上在 /usr/share/doc/qinglan-inspection，Windows
                      上在安装文件夹的“文档”中）。
)",
    .options =
        R"(                      check 的报告：每处问题一行：序号,区县,名称,编码,字段,问题（序号是记录在
                      汇总中的位置，从 1 起）。与上年比较的各行跟在该记录按规则查出的问题之后，
                      区县合计的各行在最后。
)",
    .notes = "",
    .exit_codes = R"(
check 的退出码：
  0  没有发现问题（汇总中没有记录时也是 0）。
  1  用法错误：未知的选项或多余的参数，报告文件的结尾既不是 .csv 也不是 .xls，--against 后
     既不是四位数字的年份也不是 latest。
  2  什么也没写：汇总数据文件不存在、密码不对或已损坏；历年数据 中没有要比较的存档，或存档
     无法打开；报告文件无法写入。
  4  发现了问题（含与上年比较的异常变化；去年无此园不算）；报告或屏幕上列出了它们。
)",
};

ExitCode check_command(const QString& program_dir, const QStringList& arguments) {
    const CommandArguments parsed = parse_command_arguments(
        arguments, {.flags = {},
                    .valued = {{QStringLiteral("--report"), QStringLiteral("报告文件")},
                               {QStringLiteral("--against"), QStringLiteral("年份或 latest")}}});
    if (!parsed.error.isEmpty()) return usage_error(parsed.error);
    if (!parsed.positional.isEmpty()) {
        return usage_error(QStringLiteral("check 不要别的参数：%1").arg(parsed.positional.front()));
    }
    const std::optional<QString> report = parsed.value(QStringLiteral("--report"));
    // Has to come before the report is written: the result_format of this path is dereferenced
    // there without a test, so a path with no known format must be turned away here.
    if (const std::optional<ExitCode> refused = refuse_table_path(report)) return *refused;
    const std::optional<QString> against = parsed.value(QStringLiteral("--against"));
    // An absent option never equals "latest", so three cases stay apart: no --against gives false
    // and no year, "latest" gives true and no year, and "2025" gives false and the year 2025.
    const bool latest = against == QStringLiteral("latest");
    const std::optional<int> year = against && !latest ? year_argument(*against) : std::nullopt;
    if (against && !latest && !year) {
        return usage_error(
            QStringLiteral("--against 后须是四位数字的年份或 latest：%1").arg(*against));
    }

    RecordEngine engine;
    const ProgramSummary summary = open_program_summary(engine, program_dir);
    if (summary.error != OpenError::none) {
        tell(bureau::summary_unopened_text(summary.path, summary.error));
        return ExitCode::nothing;
    }
    // An empty year is ambiguous by itself, so has_value goes along with it: true with no year
    // means the latest archive, false means no comparison.
    analysis::YearCheck check = analysis::check_with_year(
        engine, *summary.layout, summary.program->kind, against.has_value(), year);
    // The summary's pages read are not kept while the report is written.
    engine.close_all_record_files();
    engine.drop_kept_connections();
    // Tested before the results, so that a missing or unreadable archive is told with its own
    // error and not as an unreadable summary.
    if (check.archive && !check.archive->earlier) {
        tell(check.archive->error);
        return ExitCode::nothing;
    }
    const std::optional<analysis::CheckResults>& results = check.results;
    if (!results) {
        tell(bureau::summary_unread_text(summary.path));
        return ExitCode::nothing;
    }

    // Composed now but printed only after the report is written; a report that cannot be written
    // therefore leaves no findings on the console.
    QString console = check_text(*results);
    if (report) {
        if (!analysis::write_check_table(*report, *analysis::result_format(*report), *results)) {
            tell(QStringLiteral("报告文件无法写入：%1").arg(*report));
            return ExitCode::nothing;
        }
        console += QStringLiteral("报告：%1\n").arg(*report);
    }
    write_stdout(console.toUtf8());
    // Rows are not the measure here, problems are: a record that is merely new since last year is
    // listed, yet by the help text it does not turn the exit code into 4.
    return analysis::problem_count(*results) == 0 ? ExitCode::ok : ExitCode::attention;
}

}  // namespace inspection::bureautool
