/*
 * Lists the recorded inspection verdicts of a program directory, on the console or in a report
 * file, narrowed by district, text and dates. Options become a VerdictHistoryFilter first, and any
 * usage error ends the command before a data file is opened. The summary is opened only to learn
 * the kind of records and the layout, which decide the table's columns and where the history lies.
 * The entries that pass the filter then feed one row source that both outputs share.
 */
#include "tools/bureautool/history_command.h"

#include <QDate>

#include "common/analysis/verdict_history_table.h"
#include "common/bureau/summary_failure.h"
#include "common/bureau/verdict_history.h"
#include "common/bureau/verdict_history_filter.h"
#include "common/console/standard_streams.h"
#include "tools/bureautool/command_line.h"
#include "tools/bureautool/history_console.h"
#include "tools/bureautool/output_path.h"
#include "tools/bureautool/program_summary.h"

namespace inspection::bureautool {

// The date form, the order of --from and --to and the exit codes told here are enforced by the
// functions below, so a change to either side needs the other.
const CommandHelp history_help = {
    .usage =
        "bureautool [--dir 程序目录] history [--district 区县] [--name 文字] [--from 日期] "
        "[--to 日期] [--report 报告文件]",
    .entry =
        R"(  history             列出程序目录中 年检记录.edb 的每一条记录，最新的在前：每次确定年检结果
                      （单条的“确认”和总览中的“设定年检结果…”）留下一条，屏幕上和报告中的列为
                      时间,用户,程序,区县,名称,编码,原结果,新结果,年检日期（学前班没有编码一列）；
                      原来没有年检结果的记作“未年检”。还没有确定过年检结果时，只有表头和“尚无
                      年检记录。”。什么也不写入数据文件。
)",
    .options =
        R"(  --district 区县     history 只列该区县的记录。
  --name 文字         history 只列名称或编码中含有该文字的记录（不分大小写）。
  --from 日期, --to 日期
                      history 只列在这一天或之后（--from）、之前（--to）记下的记录；日期写作
                      2026-06-20。几个条件同时给出时，只列都符合的记录。
)",
    .notes = "",
    .exit_codes = R"(
history 的退出码：
  0  记录已列出或报告已写出（尚无年检记录时也是 0）。
  1  用法错误：未知的选项或多余的参数，报告文件的结尾既不是 .csv 也不是 .xls，日期不是
     2026-06-20 这样的写法，--from 晚于 --to。
  2  什么也没写：汇总数据文件不存在、密码不对或已损坏；年检记录.edb 密码不对、已损坏或正被
     其他程序使用；报告文件无法写入。
)",
};

namespace {

// A filter's day as the command line gives it, yyyy-MM-dd; error says why it is none.
std::optional<QDate> day_argument(const CommandArguments& parsed, const QString& option,
                                  QString& error) {
    const std::optional<QString> text = parsed.value(option);
    // An absent option returns nothing and leaves error alone, while a bad date returns nothing
    // and sets it. The caller must therefore look at error, not at the missing day, to notice a
    // mistake.
    if (!text) return std::nullopt;
    const QDate day = QDate::fromString(*text, Qt::ISODate);
    // Days that do not exist are caught here as well as wrong spellings: 2026-02-30 is as invalid
    // as "yesterday".
    if (!day.isValid()) {
        error = QStringLiteral("%1 后须是 2026-06-20 这样的日期：%2").arg(option, *text);
        return std::nullopt;
    }
    return day;
}

// The filter the options ask for, or a usage error.
std::optional<bureau::VerdictHistoryFilter> history_filter(const CommandArguments& parsed,
                                                           QString& error) {
    // The members are initialised in the order written, and both days share one error. If both are
    // bad, the message about --to replaces the one about --from.
    bureau::VerdictHistoryFilter filter{
        .district = parsed.value(QStringLiteral("--district")),
        .text = parsed.value(QStringLiteral("--name")).value_or(QString()),
        .from = day_argument(parsed, QStringLiteral("--from"), error),
        .to = day_argument(parsed, QStringLiteral("--to"), error)};
    // Equal days are allowed and ask for a single day: --from 2026-06-20 --to 2026-06-20 passes,
    // --from 2026-06-21 with the same --to does not.
    if (error.isEmpty() && filter.from && filter.to && *filter.from > *filter.to) {
        error = QStringLiteral("--from 晚于 --to");
    }
    if (!error.isEmpty()) return std::nullopt;
    return filter;
}

}  // namespace

ExitCode history_command(const QString& program_dir, const QStringList& arguments) {
    const CommandArguments parsed = parse_command_arguments(
        arguments, {.flags = {},
                    .valued = {{QStringLiteral("--report"), QStringLiteral("报告文件")},
                               {QStringLiteral("--district"), QStringLiteral("区县")},
                               {QStringLiteral("--name"), QStringLiteral("文字")},
                               {QStringLiteral("--from"), QStringLiteral("日期")},
                               {QStringLiteral("--to"), QStringLiteral("日期")}}});
    if (!parsed.error.isEmpty()) return usage_error(parsed.error);
    if (!parsed.positional.isEmpty()) {
        return usage_error(
            QStringLiteral("history 不要别的参数：%1").arg(parsed.positional.front()));
    }
    QString filter_error;
    const std::optional<bureau::VerdictHistoryFilter> filter = history_filter(parsed, filter_error);
    // An empty optional here always means a usage error; without any filter options a filter still
    // comes back, one that sets no condition.
    if (!filter) return usage_error(filter_error);
    const std::optional<QString> report = parsed.value(QStringLiteral("--report"));
    // Turns a bad report path away before any reading. The result_format of the path is
    // dereferenced further down without a test and depends on this.
    if (const std::optional<ExitCode> refused = refuse_table_path(report)) return *refused;

    // The summary tells the kind of records, and with it the table's columns; its engine ends
    // once it has told, and with it the pages read.
    const ProgramSummary summary = [&program_dir] {
        RecordEngine engine;
        return open_program_summary(engine, program_dir);
    }();
    // The layout and the program are dereferenced from here on, so this return must stay ahead of
    // them.
    if (summary.error != OpenError::none) {
        tell(bureau::summary_unopened_text(summary.path, summary.error));
        return ExitCode::nothing;
    }
    const bureau::VerdictHistoryRead history = bureau::read_verdict_history(*summary.layout);
    if (history.error != OpenError::none) {
        tell(bureau::verdict_history_unread_text(bureau::verdict_history_file(*summary.layout),
                                                 history.error));
        return ExitCode::nothing;
    }
    // A filter that admits every entry is not applied: the entries are not copied.
    const bool narrows = filter->narrows();
    const std::vector<bureau::VerdictEntry> admitted =
        narrows ? bureau::filtered_entries(history.entries, *filter)
                : std::vector<bureau::VerdictEntry>();
    // Both branches are const vectors of the same type, so the reference binds to one of them
    // directly and copies nothing. admitted and history must stay alive as long as shown is used.
    const std::vector<bureau::VerdictEntry>& shown = narrows ? admitted : history.entries;
    const RecordKind& kind = summary.program->kind;
    // Holds no rows itself: the writer that receives it calls it with its own take, and the rows
    // are produced then. It captures by reference, so kind and shown have to outlive both writers
    // below.
    const analysis::ResultRows rows = [&](const auto& take) {
        analysis::for_each_verdict_history_row(kind, shown, take);
    };
    // narrows is passed besides the two sizes because equal sizes do not tell whether a filter was
    // set: 10 of 10 can be the whole history or a filter that every entry happened to meet.
    const QString count = history_count_text(shown.size(), history.entries.size(), narrows);
    // Without a report the rows themselves go to the console with the count; with one, the console
    // gets just the count and the report's path.
    if (!report) {
        write_table_text(analysis::verdict_history_head(kind).columns, rows, count);
        return ExitCode::ok;
    }
    if (!analysis::write_result_rows(*report, *analysis::result_format(*report),
                                     analysis::verdict_history_head(kind), rows)) {
        tell(QStringLiteral("报告文件无法写入：%1").arg(*report));
        return ExitCode::nothing;
    }
    // Reached only once the report has been written, so the path is never announced for a file
    // that failed.
    write_stdout((count + QStringLiteral("报告：%1\n").arg(*report)).toUtf8());
    return ExitCode::ok;
}

}  // namespace inspection::bureautool
