/*
 * Runs one season's intake from the command line. The arguments become a request; the summary, the
 * roster and the submission files are then looked up in that order, and each lookup can end the
 * command before the import starts. The import reports through a listener while it runs: refusals
 * become messages and the file count drives the progress line. How the import ended finally
 * selects the text, whether a result table is written, and the exit code.
 */
#include "tools/bureautool/intake_command.h"

#include <QDate>

#include "common/bureau/bureau_program.h"
#include "common/bureau/summary_failure.h"
#include "common/console/standard_streams.h"
#include "common/intake/intake_results.h"
#include "common/intake/season_intake.h"
#include "tools/bureautool/command_line.h"
#include "tools/bureautool/intake_console.h"
#include "tools/bureautool/interruption.h"
#include "tools/bureautool/output_path.h"
#include "tools/bureautool/program_summary.h"
#include "tools/bureautool/progress_line.h"

namespace inspection::bureautool {

const CommandHelp intake_help = {
    .usage =
        "bureautool [--dir 程序目录] intake [--dry-run] [--roster 名册文件] [--report 报告文件] "
        "路径...",
    .entry =
        R"(  intake 路径...      一次导入一季的上报数据文件，并查出谁还没有上报。
                      路径是文件或文件夹；文件夹取其下各级子文件夹（也经过链接）中所有 .edb 文件，
                      不含隐藏的；其他名字的文件不读。文件名不是 UTF-8 的（如 GBK）也照原样读取，
                      显示时把其中的字节写成 \xHH。全部文件按路径排序后依次导入，规则与窗口的
                      “数据导入”相同：每个文件只读打开并检查（密码、格式、完整性），逐条并入汇总
                      数据文件 基础库.edb，每条记录单独保存；汇总中已有同一编码（幼儿园）或同一名称
                      （学前班）的记录算作重复，不再导入；学前班只导入路径中含有今年年份的文件。
                      无法读取的文件夹和文件、断开或循环的链接、没有记录的数据文件，以及程序目录
                      自己的 基础库.edb、统计库.edb 和 历年数据、备份、数据 三个文件夹，都各占一行
                      “拒绝”并写明原因，不会被悄悄跳过，也不会被当作上报文件导入。
)",
    .options =
        R"(  --dry-run           试运行：报告与正式导入完全相同，但什么也不写入，汇总数据文件原样不动。
  --roster 名册文件   应当上报者的名册，一个同种记录的数据文件。默认取 历年数据 中最近一年的存档
                      （年份 Y 最大的“Y年*.edb”，同一年有几个时按文件名取第一个，与窗口相同）。
                      导入之后，名册中有而汇总中没有的记为“未上报”，汇总中有而名册中没有的记为
                      “新增”。没有名册时不做这项检查。
  --report 报告文件   把每条记录和每个被拒绝的文件各写一行：文件,区县,名称,编码,结果,原因。
                      以 .csv 结尾写 CSV（UTF-8，带字节顺序标记，Excel 和 WPS 可直接打开），
                      以 .xls 结尾写 Excel 工作簿。报告要么完整写出，要么不写。
)",
    .notes = R"(
结果：
  已导入（试运行时为“将导入”）  重复  拒绝（并写明原因）  年份不符  未上报  新增
  未处理（导入中途停止时没有处理到的文件，只在报告中）
  学前班没有编码，编码一栏为空。

没有 --report 时，屏幕上显示各结果的数目；有名册时再按区县（全市在前）列出名册中的数目、
其中已上报和未上报的数目（名册 = 已上报 + 未上报，都按名册中的区县计）、名册外新增的数目，
以及未上报名单；没有名册时列出各区县汇总中的记录数。
被拒绝的文件随时在标准错误上说明原因。标准错误是终端时，显示一行进度（已处理文件数、
已导入记录数、剩余时间）。

中断（Ctrl-C）：当前这条记录保存完就停下。已导入的记录都是完整的，再次运行同一命令时
它们成为“重复”，其余的照常导入。给了 --report 时照样写出报告，没有处理到的文件记为
“未处理”。
)",
    .exit_codes = R"(
intake 的退出码：
  0  遇到的所有文件都已读入（导入或重复），没有任何拒绝或年份不符。
  1  用法错误：未知的命令或选项，缺少参数，报告文件的结尾既不是 .csv 也不是 .xls。
  2  什么也没做：汇总数据文件不存在、密码不对或已损坏；名册无法打开；路径不存在，或文件夹中
     没有 .edb 文件；报告文件无法写入（在导入之前就已查出）。
  3  有文件或文件夹被拒绝（包括无法读取、断开的链接、没有记录）或年份不符；其余文件已经导入。
  4  中途停止：被中断，或汇总数据文件无法写入；已导入的记录都是完整的，再次运行同一命令即可
     完成。导入完成后报告文件无法写入时也是 4。
)",
};

namespace {

using intake::IntakeResults;
namespace result = intake::result;

// Tells how a run that did not complete ended, and writes its result table, marked by its 未处理
// rows.
ExitCode stopped_intake(const IntakeRequest& request, const intake::SeasonIntakeOutcome& outcome) {
    // Only the ends stopped and write_failed are passed in by run_intake, so an end that is not an
    // interruption is a failed write, and write_error and lock_holders describe it.
    const bool interrupted = outcome.end == intake::SeasonIntakeEnd::stopped;
    QString told;
    if (request.dry_run) {
        // A dry run works on a temporary copy of the summary, so a failed write is told of the
        // copy and the text adds that the program directory got no data.
        told = interrupted ? QStringLiteral("试运行被中断。")
                           : QStringLiteral("汇总数据文件的临时副本%1，试运行中途停止。")
                                 .arg(cannot_write_text(outcome.write_error, outcome.lock_holders));
        told += QStringLiteral("程序目录里没有写入任何数据。");
    } else {
        told = interrupted ? QStringLiteral("导入被中断。")
                           : QStringLiteral("汇总数据文件%1，导入中途停止。")
                                 .arg(cannot_write_text(outcome.write_error, outcome.lock_holders));
        // The count covers the rows marked imported. It is told only for a real run, since a dry
        // run marks its rows would_import instead.
        told += QStringLiteral(
                    "已导入 %1 条记录，每条都是完整的；再次运行同一命令即可导入"
                    "其余记录。")
                    .arg(outcome.results.count(result::imported));
    }
    tell(told);
    if (request.table) {
        // result_format is dereferenced without a test, so the table path must already have a
        // known ending. intake_command ensures this through refuse_table_path; any other caller of
        // run_intake has to do the same.
        const bool written = intake::write_intake_table(
            *request.table, *analysis::result_format(*request.table), outcome.results.rows);
        tell((written ? QStringLiteral("报告（没有处理的文件记为“未处理”）：%1")
                      : QStringLiteral("报告文件无法写入：%1"))
                 .arg(*request.table));
    }
    // The exit code is the same whether or not the table could be written, because the run itself
    // is already incomplete; only the message differs.
    return ExitCode::attention;
}

// The outcome of a completed run: on the console the counts, and either where the result table
// went or the completeness per district.
ExitCode tell_outcome(const IntakeRequest& request, const IntakeResults& results) {
    QString console = results.roster
                          ? QStringLiteral("名册：%1\n").arg(*results.roster)
                          : QStringLiteral(
                                "没有名册（没有给出 --roster，历年数据中也没有年度存档），"
                                "不检查谁未上报。\n");
    if (request.dry_run) console += QStringLiteral("试运行：没有写入任何数据。\n");
    console += intake::counts_text(results) + QLatin1Char('\n');
    if (request.table) {
        // A failed table outranks the refusals in the exit code: attention is returned even when
        // files were refused, and the console text gathered so far is not written.
        if (!intake::write_intake_table(*request.table, *analysis::result_format(*request.table),
                                        results.rows)) {
            tell(QStringLiteral("报告文件无法写入：%1。导入已完成。").arg(*request.table));
            return ExitCode::attention;
        }
        console += QStringLiteral("报告：%1\n").arg(*request.table);
    } else {
        console += completeness_text(results);
    }
    write_stdout(console.toUtf8());
    // Duplicates do not count against the run. With 5 imported, 2 duplicates and nothing else the
    // answer is ok; a single refused or other_year row makes it refused.
    const bool all_read =
        results.count(result::refused) == 0 && results.count(result::other_year) == 0;
    return all_read ? ExitCode::ok : ExitCode::refused;
}

// Takes the files in, telling each refusal on standard error and the progress on its line.
intake::SeasonIntakeOutcome take_in(RecordEngine& engine, const intake::SeasonIntake& season) {
    // The progress line gets the same word that the result rows use, so a dry run never claims
    // that records were imported.
    const QString added = season.dry_run ? result::would_import : result::imported;
    ProgressLine progress(static_cast<int>(season.found.files.size()), added);
    // The callbacks hold progress by reference. That works because take_in_season is called in
    // this same scope, before progress is destroyed.
    const intake::SeasonIntakeListener listener{
        .row =
            [&](const intake::IntakeRow& row) {
                // Rows with other results pass without a message here; they still reach the counts
                // and the result table through the outcome.
                if (row.result != result::refused && row.result != result::other_year) return;
                // The progress line is removed first so that the message does not run into it; the
                // next progress call draws it again.
                progress.clear();
                tell(QStringLiteral("%1：%2：%3").arg(row.file, row.result, row.reason));
            },
        .progress = [&](int files_done, int imported) { progress.show(files_done, imported); },
        .held = {},  // an interruption is only noted, never waited on
        .stop_requested = interruption_requested};
    return intake::take_in_season(engine, season, listener);
}

}  // namespace

ExitCode run_intake(const IntakeRequest& request) {
    // Only looked at: the intake opens it while the cores read the submissions.
    const ProgramSummary opened = find_program_summary(request.program_dir);
    if (opened.error != OpenError::none) {
        tell(bureau::summary_unopened_text(opened.path, opened.error) +
             QStringLiteral("没有导入任何数据。"));
        return ExitCode::nothing;
    }
    // An error of none guarantees that both optionals are filled, see program_summary, so they may
    // be dereferenced from here on.
    const bureau::BureauProgram& program = *opened.program;
    const ProgramLayout& layout = *opened.layout;

    // The kind comes from the summary just looked at, so the roster is read as one of the same
    // kind of record.
    intake::RosterRead roster = intake::read_roster(layout, program.kind, request.roster);
    if (!roster.error.isEmpty()) {
        tell(roster.error + QStringLiteral("没有导入任何数据。"));
        return ExitCode::nothing;
    }
    intake::SubmissionPaths files = intake::find_submission_files(request.paths, layout);
    if (!files.error.isEmpty()) {
        tell(files.error + QStringLiteral("。没有导入任何数据。"));
        return ExitCode::nothing;
    }
    // Installed only after the lookups. Until here an interruption ends the program in the default
    // way, which loses nothing since no record has been imported; from here on it is a request
    // that the intake polls through stop_requested.
    stop_on_interruption();
    RecordEngine engine;
    // The files and the roster are moved into the season, so neither local may be used afterwards.
    // The current year is taken once and handed over as a value.
    const intake::SeasonIntakeOutcome outcome =
        take_in(engine, {.layout = layout,
                         .program = program,
                         .found = std::move(files),
                         .dry_run = request.dry_run,
                         .roster = std::move(roster.roster),
                         .year = QDate::currentDate().year(),
                         .scratch_prefix = QStringLiteral("bureautool")});
    // There is no default case, so a compiler can warn when a new end is added. An end without a
    // case of its own would be told as a stopped intake.
    switch (outcome.end) {
        case intake::SeasonIntakeEnd::completed:
            return tell_outcome(request, outcome.results);
        case intake::SeasonIntakeEnd::summary_unopened:
            // The earlier look does not keep the summary open, so opening it for the import can
            // still fail, for instance when the file has changed in between. The path is the one
            // looked at; the error is the new one.
            tell(bureau::summary_unopened_text(opened.path, outcome.open_error) +
                 QStringLiteral("没有导入任何数据。"));
            return ExitCode::nothing;
        case intake::SeasonIntakeEnd::summary_unread:
            // The records are in, but the comparison with the roster could not be made. This
            // returns before either of the telling functions, so neither counts nor a result table
            // are written.
            tell(QStringLiteral("导入已完成，但汇总数据文件无法读回，没有检查是否上报完整：%1")
                     .arg(describe(OpenError::unreadable)));
            return ExitCode::attention;
        case intake::SeasonIntakeEnd::stopped:
        case intake::SeasonIntakeEnd::write_failed:
            break;
    }
    return stopped_intake(request, outcome);
}

ExitCode intake_command(const QString& program_dir, const QStringList& arguments) {
    const CommandArguments parsed = parse_command_arguments(
        arguments, {.flags = {QStringLiteral("--dry-run")},
                    .valued = {{QStringLiteral("--roster"), QStringLiteral("名册文件")},
                               {QStringLiteral("--report"), QStringLiteral("报告文件")}}});
    if (!parsed.error.isEmpty()) return usage_error(parsed.error);
    IntakeRequest request;
    request.program_dir = program_dir;
    request.dry_run = parsed.has(QStringLiteral("--dry-run"));
    // Without the option this stays empty, which leaves the choice of a roster to read_roster.
    request.roster = parsed.value(QStringLiteral("--roster"));
    request.table = parsed.value(QStringLiteral("--report"));
    request.paths = parsed.positional;
    if (request.paths.isEmpty()) {
        return usage_error(QStringLiteral("intake 需要至少一个上报文件或文件夹"));
    }
    // Tested before the import, so that a long run does not end with a report that could never be
    // written. A value is the exit code to return; an empty optional lets the command go on.
    if (const std::optional<ExitCode> refused =
            refuse_table_path(request.table, QStringLiteral("没有导入任何数据。"))) {
        return *refused;
    }
    return run_intake(request);
}

}  // namespace inspection::bureautool
