#include "tools/bureautool/intake_command.h"

#include <QDate>

#include <algorithm>

#include "common/bureau/bureau_program.h"
#include "common/bureau/summary_intake.h"
#include "common/console/standard_streams.h"
#include "common/files/native_path.h"
#include "common/files/scratch_folder.h"
#include "common/intake/intake_refusals.h"
#include "common/intake/intake_results.h"
#include "common/intake/submission_paths.h"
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

没有 --report 时，屏幕上显示各结果的数目、各区县的已上报数和名册数，以及未上报名单。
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
using intake::IntakeRow;
using intake::SubmissionPaths;
namespace result = intake::result;

struct Roster {
    QString path;
    std::vector<bureau::NamedRecord> records;
};

struct RosterRead {
    std::optional<Roster> roster;
    QString error;  // names a roster that cannot be read
};

// The roster given, or else the latest year archive; nothing when there is neither.
RosterRead read_roster(const ProgramLayout& layout, const RecordKind& kind,
                       const std::optional<QString>& given) {
    const std::optional<QString> path = given ? given : layout.latest_year_archive();
    if (!path) return {};
    RecordEngine engine;
    const OpenError error = layout.open_from_outside(engine, *path);
    if (error != OpenError::none) {
        return {.roster = std::nullopt,
                .error = QStringLiteral("名册无法打开：%1：%2").arg(*path, describe(error))};
    }
    std::optional<std::vector<bureau::NamedRecord>> records =
        bureau::read_named_records(engine, kind);
    if (!records) {
        return {
            .roster = std::nullopt,
            .error =
                QStringLiteral("名册无法读取：%1：%2").arg(*path, describe(OpenError::unreadable))};
    }
    return {.roster = Roster{*path, std::move(*records)}, .error = {}};
}

// The intake proper, on a summary open and current in engine.
struct IntakeRun {
    const ProgramLayout& layout;
    const bureau::BureauProgram& program;
    RecordEngine& engine;
    IntakeResults& results;
    int files_done = 0;  // the files told of whole, from the first

    bureau::IntakeEnd run(const SubmissionPaths& found) {
        const QStringList& files = found.files;
        const QString added = results.dry_run ? result::would_import : result::imported;
        ProgressLine progress(static_cast<int>(files.size()), added);
        int imported = 0;
        const auto refuse = [&](const QString& path, const QString& what, const QString& reason) {
            results.rows.push_back({shown_path(path), {}, {}, {}, what, reason});
            progress.clear();
            tell(QStringLiteral("%1：%2：%3").arg(shown_path(path), what, reason));
        };
        for (const intake::PathRefusal& refused : found.refused) {
            refuse(refused.path, result::refused, refused.reason);
        }
        const bureau::IntakeListener listener{
            .record =
                [&](const QString& path, const QStringList& fields,
                    bureau::ImportedRecord outcome) {
                    const bureau::NamedRecord named = bureau::named_record(program.kind, fields);
                    const bool is_new = outcome == bureau::ImportedRecord::added;
                    imported += is_new ? 1 : 0;
                    results.rows.push_back({shown_path(path), named.district, named.name,
                                            named.code, is_new ? added : result::duplicate,
                                            QString()});
                },
            .refused =
                [&](const QString& path, bureau::FileRefusal refusal, OpenError error) {
                    refuse(path,
                           refusal == bureau::FileRefusal::not_this_year ? result::other_year
                                                                         : result::refused,
                           intake::refusal_reason(program, refusal, error, path));
                },
            .file_done = [&] { progress.show(++files_done, imported); },
            .stop_requested = interruption_requested};
        return bureau::take_in_submissions(engine, layout, program, QDate::currentDate().year(),
                                           files, listener);
    }
};

// Opens the summary: the program directory's own, or given a scratch folder (a dry run) a copy of
// it there, so that the dry run goes through the very same steps and leaves the summary as it was.
OpenError open_summary_to_write(RecordEngine& engine, const ProgramLayout& layout,
                                const std::optional<ScratchFolder>& scratch) {
    if (!scratch) return layout.open(engine, layout.base_record_file());
    const QString copy = scratch->file_path(base_record_file_name.toString());
    if (!scratch->is_valid() || !engine.copy_record_file(layout.base_record_file(), copy)) {
        return OpenError::unreadable;
    }
    engine.close_all_record_files();
    return layout.open(engine, copy);
}

// A row 未处理 for each file that a stopped run did not finish: the table then names every file
// given, and a file that it does not name as done is one the run did not reach.
void add_unfinished(IntakeResults& results, const QStringList& files, int files_done) {
    const QString stopped =
        results.dry_run ? QStringLiteral("试运行中途停止，") : QStringLiteral("导入中途停止，");
    for (qsizetype at = files_done; at < files.size(); ++at) {
        const bool begun = std::any_of(results.rows.begin(), results.rows.end(),
                                       [&](const IntakeRow& row) { return row.file == files[at]; });
        results.rows.push_back({files[at],
                                {},
                                {},
                                {},
                                result::not_done,
                                stopped + (begun ? QStringLiteral("这个文件其余的记录没有处理。")
                                                 : QStringLiteral("这个文件没有处理。"))});
    }
}

// Tells how a run that did not complete ended, and writes its result table, marked by its 未处理
// rows.
ExitCode stopped_intake(const IntakeRequest& request, IntakeResults& results,
                        const QStringList& files, int files_done, bureau::IntakeEnd end,
                        WriteError write_error) {
    const bool interrupted = end == bureau::IntakeEnd::stopped;
    QString told;
    if (request.dry_run) {
        told = interrupted ? QStringLiteral("试运行被中断。")
                           : QStringLiteral("汇总数据文件的临时副本%1，试运行中途停止。")
                                 .arg(cannot_write_text(write_error));
        told += QStringLiteral("程序目录里没有写入任何数据。");
    } else {
        told = interrupted ? QStringLiteral("导入被中断。")
                           : QStringLiteral("汇总数据文件%1，导入中途停止。")
                                 .arg(cannot_write_text(write_error));
        told += QStringLiteral(
                    "已导入 %1 条记录，每条都是完整的；再次运行同一命令即可导入"
                    "其余记录。")
                    .arg(results.count(result::imported));
    }
    tell(told);
    if (request.table) {
        add_unfinished(results, files, files_done);
        const bool written = intake::write_intake_table(
            *request.table, *analysis::result_format(*request.table), results.rows);
        tell((written ? QStringLiteral("报告（没有处理的文件记为“未处理”）：%1")
                      : QStringLiteral("报告文件无法写入：%1"))
                 .arg(*request.table));
    }
    return ExitCode::attention;
}

void add_completeness(IntakeResults& results, const Roster& roster, const QString& summary) {
    const auto add = [&](const std::vector<bureau::NamedRecord>& records, const QString& file,
                         const QString& result) {
        for (const bureau::NamedRecord& record : records) {
            results.rows.push_back({file, record.district, record.name, record.code, result, {}});
        }
    };
    add(results.completeness.not_reported, roster.path, result::not_reported);
    add(results.completeness.added, summary, result::added);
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
    console += counts_text(results);
    if (request.table) {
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
    const bool all_read =
        results.count(result::refused) == 0 && results.count(result::other_year) == 0;
    return all_read ? ExitCode::ok : ExitCode::refused;
}

// After a completed run: the summary read back and compared with the roster, then the outcome.
ExitCode finish_intake(const IntakeRequest& request, RecordEngine& engine,
                       const ProgramSummary& opened, const std::optional<Roster>& roster,
                       IntakeResults& results) {
    const std::optional<std::vector<bureau::NamedRecord>> summary =
        bureau::read_named_records(engine, opened.program->kind);
    engine.close_all_record_files();
    if (!summary) {
        tell(QStringLiteral("导入已完成，但汇总数据文件无法读回，没有检查是否上报完整：%1")
                 .arg(describe(OpenError::unreadable)));
        return ExitCode::attention;
    }
    if (roster) {
        results.roster = roster->path;
        results.completeness = bureau::compare_with_roster(roster->records, *summary);
        add_completeness(results, *roster, opened.path);
    } else {
        results.completeness = bureau::compare_with_roster({}, *summary);
    }
    return tell_outcome(request, results);
}

}  // namespace

ExitCode run_intake(const IntakeRequest& request) {
    // The scratch folder must outlive the engine that holds a dry run's copy open. Only a dry run
    // needs one.
    const std::optional<ScratchFolder> scratch =
        request.dry_run ? std::make_optional<ScratchFolder>(QStringLiteral("bureautool"))
                        : std::nullopt;
    RecordEngine engine;
    const ProgramSummary opened = open_program_summary(engine, request.program_dir);
    if (opened.error != OpenError::none) {
        tell(summary_unopened_text(opened) + QStringLiteral("没有导入任何数据。"));
        return ExitCode::nothing;
    }
    const bureau::BureauProgram& program = *opened.program;
    const ProgramLayout& layout = *opened.layout;

    const RosterRead roster = read_roster(layout, program.kind, request.roster);
    if (!roster.error.isEmpty()) {
        tell(roster.error + QStringLiteral("没有导入任何数据。"));
        return ExitCode::nothing;
    }
    const SubmissionPaths files = intake::find_submission_files(request.paths, layout);
    if (!files.error.isEmpty()) {
        tell(files.error + QStringLiteral("。没有导入任何数据。"));
        return ExitCode::nothing;
    }
    if (const OpenError error = open_summary_to_write(engine, layout, scratch);
        error != OpenError::none) {
        tell(QStringLiteral("汇总数据文件无法打开：%1：%2没有导入任何数据。")
                 .arg(opened.path, describe(error)));
        return ExitCode::nothing;
    }

    IntakeResults results;
    results.dry_run = request.dry_run;
    stop_on_interruption();
    IntakeRun run{layout, program, engine, results};
    const bureau::IntakeEnd end = run.run(files);
    if (end != bureau::IntakeEnd::completed) {
        return stopped_intake(request, results, files.files, run.files_done, end,
                              engine.last_write_error());
    }
    return finish_intake(request, engine, opened, roster.roster, results);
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
    request.roster = parsed.value(QStringLiteral("--roster"));
    request.table = parsed.value(QStringLiteral("--report"));
    request.paths = parsed.positional;
    if (request.paths.isEmpty()) {
        return usage_error(QStringLiteral("intake 需要至少一个上报文件或文件夹"));
    }
    if (const std::optional<ExitCode> refused =
            refuse_table_path(request.table, QStringLiteral("没有导入任何数据。"))) {
        return *refused;
    }
    return run_intake(request);
}

}  // namespace inspection::bureautool
