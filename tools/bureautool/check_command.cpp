#include "tools/bureautool/check_command.h"

#include "common/analysis/record_check.h"
#include "common/analysis/result_table.h"
#include "common/bureau/summary_failure.h"
#include "common/console/standard_streams.h"
#include "tools/bureautool/check_console.h"
#include "tools/bureautool/command_line.h"
#include "tools/bureautool/output_path.h"
#include "tools/bureautool/program_summary.h"

namespace inspection::bureautool {

const CommandHelp check_help = {
    .usage = "bureautool [--dir 程序目录] check [--report 报告文件]",
    .entry =
        R"(  check               按记录规则检查汇总中的每一条记录。幼儿园：填报程序离开输入框时做的各项
                      检查（面积、班级数、校车、各项收费的范围，“其中”各项不超过总数，在园幼儿
                      总数等于大中小班人数之和），教职工总数等于专任教师、保育员、园长和其他人员
                      之和，名称不为空，编码是 9 个字符（按 GBK 计字节，汉字计 2 个），区县是表单
                      所列的区县之一。学前班：女生数、具有教师资格证数、具有保育员资格证数不超过
                      各自的总数，名称不为空，区县是表单所列的区县之一。问题一栏是填报程序的提示，
                      程序没有提示的规则用一句话说明。什么也不写入数据文件。
)",
    .options =
        R"(                      check 的报告：每处问题一行：序号,区县,名称,编码,字段,问题（序号是记录在
                      汇总中的位置，从 1 起）。
)",
    .notes = "",
    .exit_codes = R"(
check 的退出码：
  0  没有发现问题（汇总中没有记录时也是 0）。
  1  用法错误：未知的选项或多余的参数，报告文件的结尾既不是 .csv 也不是 .xls。
  2  什么也没写：汇总数据文件不存在、密码不对或已损坏；报告文件无法写入。
  4  发现了问题；报告或屏幕上列出了它们。
)",
};

ExitCode check_command(const QString& program_dir, const QStringList& arguments) {
    const CommandArguments parsed = parse_command_arguments(
        arguments,
        {.flags = {}, .valued = {{QStringLiteral("--report"), QStringLiteral("报告文件")}}});
    if (!parsed.error.isEmpty()) return usage_error(parsed.error);
    if (!parsed.positional.isEmpty()) {
        return usage_error(QStringLiteral("check 不要别的参数：%1").arg(parsed.positional.front()));
    }
    const std::optional<QString> report = parsed.value(QStringLiteral("--report"));
    if (const std::optional<ExitCode> refused = refuse_table_path(report)) return *refused;

    RecordEngine engine;
    const ProgramSummary summary = open_program_summary(engine, program_dir);
    if (summary.error != OpenError::none) {
        tell(bureau::summary_unopened_text(summary.path, summary.error));
        return ExitCode::nothing;
    }
    const std::optional<analysis::CheckResults> results =
        analysis::check_records(engine, summary.program->kind);
    engine.close_all_record_files();
    if (!results) {
        tell(bureau::summary_unread_text(summary.path));
        return ExitCode::nothing;
    }

    QString console = check_text(*results);
    if (report) {
        if (!analysis::write_result_table(*report, *analysis::result_format(*report),
                                          analysis::check_result_table(*results))) {
            tell(QStringLiteral("报告文件无法写入：%1").arg(*report));
            return ExitCode::nothing;
        }
        console += QStringLiteral("报告：%1\n").arg(*report);
    }
    write_stdout(console.toUtf8());
    return results->findings.empty() ? ExitCode::ok : ExitCode::attention;
}

}  // namespace inspection::bureautool
