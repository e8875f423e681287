#include "tools/bureautool/check_command.h"

#include "common/console/standard_streams.h"
#include "tools/bureautool/check_results.h"
#include "tools/bureautool/command_line.h"
#include "tools/bureautool/program_summary.h"
#include "tools/bureautool/report_table.h"

namespace inspection::bureautool {

ExitCode check_command(const QString& program_dir, const QStringList& arguments) {
    const CommandArguments parsed = parse_command_arguments(
        arguments,
        {.flags = {}, .valued = {{QStringLiteral("--report"), QStringLiteral("报告文件")}}});
    if (!parsed.error.isEmpty()) return usage_error(parsed.error);
    if (!parsed.positional.isEmpty()) {
        return usage_error(QStringLiteral("check 不要别的参数：%1").arg(parsed.positional.front()));
    }
    const std::optional<QString> report = parsed.value(QStringLiteral("--report"));
    if (const std::optional<ExitCode> refused = refuse_table_report(report)) return *refused;

    RecordEngine engine;
    const ProgramSummary summary = open_program_summary(engine, program_dir);
    if (summary.error != OpenError::none) {
        tell(summary_unopened_text(summary));
        return ExitCode::nothing;
    }
    const std::optional<CheckResults> results = check_records(engine, summary.program->kind);
    engine.close_all_record_files();
    if (!results) {
        tell(summary_unread_text(summary));
        return ExitCode::nothing;
    }

    QString console = check_text(*results);
    if (report) {
        if (!write_table(*report, *report_format(*report), check_table(*results))) {
            tell(QStringLiteral("报告文件无法写入：%1").arg(*report));
            return ExitCode::nothing;
        }
        console += QStringLiteral("报告：%1\n").arg(*report);
    }
    write_stdout(console.toUtf8());
    return results->findings.empty() ? ExitCode::ok : ExitCode::found;
}

}  // namespace inspection::bureautool
