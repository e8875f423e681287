#include "tools/bureautool/intake_command.h"

#include <QDate>

#include <algorithm>

#include "common/bureau/bureau_program.h"
#include "common/bureau/summary_intake.h"
#include "common/console/standard_streams.h"
#include "common/files/native_path.h"
#include "common/files/scratch_folder.h"
#include "tools/bureautool/command_line.h"
#include "tools/bureautool/intake_refusals.h"
#include "tools/bureautool/intake_results.h"
#include "tools/bureautool/interruption.h"
#include "tools/bureautool/program_summary.h"
#include "tools/bureautool/progress_line.h"
#include "tools/bureautool/submission_paths.h"

namespace inspection::bureautool {
namespace {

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
        for (const PathRefusal& refused : found.refused) {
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
                           refusal_reason(program, refusal, error, path));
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

// A row 未处理 for each file that a stopped run did not finish: the report then names every file
// given, and a file that it does not name as done is one the run did not reach.
void add_unfinished(IntakeResults& results, const QStringList& files, int files_done) {
    const QString stopped =
        results.dry_run ? QStringLiteral("试运行中途停止，") : QStringLiteral("导入中途停止，");
    for (qsizetype at = files_done; at < files.size(); ++at) {
        const bool begun = std::any_of(results.rows.begin(), results.rows.end(),
                                       [&](const ReportRow& row) { return row.file == files[at]; });
        results.rows.push_back({files[at],
                                {},
                                {},
                                {},
                                result::not_done,
                                stopped + (begun ? QStringLiteral("这个文件其余的记录没有处理。")
                                                 : QStringLiteral("这个文件没有处理。"))});
    }
}

// Tells how a run that did not complete ended, and writes its report, marked by its 未处理 rows.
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
    if (request.report) {
        add_unfinished(results, files, files_done);
        const bool written =
            write_report(*request.report, *report_format(*request.report), results.rows);
        tell((written ? QStringLiteral("报告（没有处理的文件记为“未处理”）：%1")
                      : QStringLiteral("报告文件无法写入：%1"))
                 .arg(*request.report));
    }
    return ExitCode::stopped;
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

// Reads the summary back from the engine's current file and compares it with the roster, when
// there is one; every record file is closed afterwards. False, told on standard error, when the
// summary cannot be read back.
bool compare_summary_with_roster(RecordEngine& engine, const RecordKind& kind,
                                 const std::optional<Roster>& roster, const QString& summary_path,
                                 IntakeResults& results) {
    const std::optional<std::vector<bureau::NamedRecord>> summary =
        bureau::read_named_records(engine, kind);
    engine.close_all_record_files();
    if (!summary) {
        tell(QStringLiteral("导入已完成，但汇总数据文件无法读回，没有检查是否上报完整：%1")
                 .arg(describe(OpenError::unreadable)));
        return false;
    }
    if (roster) {
        results.roster = roster->path;
        results.completeness = bureau::compare_with_roster(roster->records, *summary);
        add_completeness(results, *roster, summary_path);
    } else {
        results.completeness = bureau::compare_with_roster({}, *summary);
    }
    return true;
}

// Tells the console how a finished intake went (the roster, a dry run, the counts and either the
// report written or who has not reported) and writes the report asked for.
ExitCode tell_finished_intake(const IntakeRequest& request, const IntakeResults& results) {
    QString console = results.roster
                          ? QStringLiteral("名册：%1\n").arg(*results.roster)
                          : QStringLiteral(
                                "没有名册（没有给出 --roster，历年数据中也没有年度存档），"
                                "不检查谁未上报。\n");
    if (results.dry_run) console += QStringLiteral("试运行：没有写入任何数据。\n");
    console += counts_text(results);
    if (request.report) {
        if (!write_report(*request.report, *report_format(*request.report), results.rows)) {
            tell(QStringLiteral("报告文件无法写入：%1。导入已完成。").arg(*request.report));
            return ExitCode::stopped;
        }
        console += QStringLiteral("报告：%1\n").arg(*request.report);
    } else {
        console += completeness_text(results);
    }
    write_stdout(console.toUtf8());
    const bool all_read =
        results.count(result::refused) == 0 && results.count(result::other_year) == 0;
    return all_read ? ExitCode::ok : ExitCode::refused;
}

}  // namespace

ExitCode intake(const IntakeRequest& request) {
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
    const QString& summary_path = opened.path;
    const bureau::BureauProgram& program = *opened.program;
    const ProgramLayout& layout = *opened.layout;

    const RosterRead roster = read_roster(layout, program.kind, request.roster);
    if (!roster.error.isEmpty()) {
        tell(roster.error + QStringLiteral("没有导入任何数据。"));
        return ExitCode::nothing;
    }
    const SubmissionPaths files = find_submission_files(request.paths, layout);
    if (!files.error.isEmpty()) {
        tell(files.error + QStringLiteral("。没有导入任何数据。"));
        return ExitCode::nothing;
    }
    if (const OpenError error = open_summary_to_write(engine, layout, scratch);
        error != OpenError::none) {
        tell(QStringLiteral("汇总数据文件无法打开：%1：%2没有导入任何数据。")
                 .arg(summary_path, describe(error)));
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
    if (!compare_summary_with_roster(engine, program.kind, roster.roster, summary_path, results)) {
        return ExitCode::stopped;
    }

    return tell_finished_intake(request, results);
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
    request.report = parsed.value(QStringLiteral("--report"));
    request.paths = parsed.positional;
    if (request.paths.isEmpty()) {
        return usage_error(QStringLiteral("intake 需要至少一个上报文件或文件夹"));
    }
    if (const std::optional<ExitCode> refused =
            refuse_table_report(request.report, QStringLiteral("没有导入任何数据。"))) {
        return *refused;
    }
    return intake(request);
}

}  // namespace inspection::bureautool
