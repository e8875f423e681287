#include "tools/bureautool/intake_command.h"

#include <QDate>
#include <QTemporaryDir>

#include "common/bureau/bureau_program.h"
#include "common/bureau/summary_intake.h"
#include "common/console/standard_streams.h"
#include "tools/bureautool/command_line.h"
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
RosterRead read_roster(const ProgramLayout& layout, const bureau::BureauRules& rules,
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
        bureau::read_named_records(engine, rules);
    if (!records) {
        return {
            .roster = std::nullopt,
            .error =
                QStringLiteral("名册无法读取：%1：%2").arg(*path, describe(OpenError::unreadable))};
    }
    return {.roster = Roster{*path, std::move(*records)}, .error = {}};
}

QString refusal_reason(const bureau::BureauProgram& program, bureau::FileRefusal refusal,
                       OpenError error) {
    switch (refusal) {
        case bureau::FileRefusal::not_opened:
            return describe(error);
        case bureau::FileRefusal::not_this_year:
            return program.texts.not_this_years_file;
        case bureau::FileRefusal::program_file:
            return QStringLiteral("这是本程序目录自己的汇总或统计数据文件，不是上报数据。");
    }
    return {};
}

// The intake proper, on a summary open and current in engine.
struct IntakeRun {
    const ProgramLayout& layout;
    const bureau::BureauProgram& program;
    RecordEngine& engine;
    IntakeResults& results;

    bureau::IntakeEnd run(const QStringList& files) {
        const QString added = results.dry_run ? result::would_import : result::imported;
        ProgressLine progress(static_cast<int>(files.size()), added);
        int files_done = 0;
        int imported = 0;
        const bureau::IntakeListener listener{
            .record =
                [&](const QString& path, const QStringList& fields,
                    bureau::ImportedRecord outcome) {
                    const bureau::NamedRecord named = bureau::named_record(program.rules, fields);
                    const bool is_new = outcome == bureau::ImportedRecord::added;
                    imported += is_new ? 1 : 0;
                    results.rows.push_back({path, named.district, named.name, named.code,
                                            is_new ? added : result::duplicate, QString()});
                },
            .refused =
                [&](const QString& path, bureau::FileRefusal refusal, OpenError error) {
                    const QString reason = refusal_reason(program, refusal, error);
                    const QString what = refusal == bureau::FileRefusal::not_this_year
                                             ? result::other_year
                                             : result::refused;
                    results.rows.push_back({path, {}, {}, {}, what, reason});
                    progress.clear();
                    tell(QStringLiteral("%1：%2：%3").arg(path, what, reason));
                },
            .file_done = [&] { progress.show(++files_done, imported); },
            .stop_requested = interruption_requested};
        return bureau::take_in_submissions(engine, layout, program.rules,
                                           QDate::currentDate().year(), files, listener);
    }
};

// Opens the summary: the program directory's own, or in a dry run a copy of it in a temporary
// folder, so that the dry run goes through the very same steps and leaves the summary as it was.
OpenError open_summary_to_write(RecordEngine& engine, const ProgramLayout& layout, bool dry_run,
                                const QTemporaryDir& scratch) {
    if (!dry_run) return layout.open(engine, layout.base_record_file());
    const QString copy = scratch.filePath(base_record_file_name.toString());
    if (!scratch.isValid() || !engine.copy_record_file(layout.base_record_file(), copy)) {
        return OpenError::unreadable;
    }
    engine.close_all_record_files();
    return layout.open(engine, copy);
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

}  // namespace

ExitCode intake(const IntakeRequest& request) {
    // The scratch folder must outlive the engine that holds a dry run's copy open.
    QTemporaryDir scratch;
    RecordEngine engine;
    const ProgramSummary opened = open_program_summary(engine, request.program_dir);
    if (opened.error != OpenError::none) {
        tell(summary_unopened_text(opened) + QStringLiteral("没有导入任何数据。"));
        return ExitCode::nothing;
    }
    const QString& summary_path = opened.path;
    const bureau::BureauProgram& program = *opened.program;
    const ProgramLayout& layout = *opened.layout;

    const RosterRead roster = read_roster(layout, program.rules, request.roster);
    if (!roster.error.isEmpty()) {
        tell(roster.error + QStringLiteral("没有导入任何数据。"));
        return ExitCode::nothing;
    }
    const SubmissionPaths files = find_submission_files(request.paths);
    if (!files.error.isEmpty()) {
        tell(files.error + QStringLiteral("。没有导入任何数据。"));
        return ExitCode::nothing;
    }
    if (const OpenError error = open_summary_to_write(engine, layout, request.dry_run, scratch);
        error != OpenError::none) {
        tell(QStringLiteral("汇总数据文件无法打开：%1：%2没有导入任何数据。")
                 .arg(summary_path, describe(error)));
        return ExitCode::nothing;
    }

    IntakeResults results;
    results.dry_run = request.dry_run;
    stop_on_interruption();
    const bureau::IntakeEnd end = IntakeRun{layout, program, engine, results}.run(files.files);
    if (end != bureau::IntakeEnd::completed) {
        const QString why = end == bureau::IntakeEnd::stopped
                                ? QStringLiteral("导入被中断。")
                                : QStringLiteral("汇总数据文件%1，导入中途停止。")
                                      .arg(cannot_write_text(engine.last_write_error()));
        tell(why + QStringLiteral("已导入 %1 条记录，每条都是完整的；再次运行同一命令即可导入其余"
                                  "记录。")
                       .arg(results.count(result::imported)));
        return ExitCode::stopped;
    }
    const std::optional<std::vector<bureau::NamedRecord>> summary =
        bureau::read_named_records(engine, program.rules);
    engine.close_all_record_files();
    if (!summary) {
        tell(QStringLiteral("导入已完成，但汇总数据文件无法读回，没有检查是否上报完整：%1")
                 .arg(describe(OpenError::unreadable)));
        return ExitCode::stopped;
    }
    if (roster.roster) {
        results.roster = roster.roster->path;
        results.completeness = bureau::compare_with_roster(roster.roster->records, *summary);
        add_completeness(results, *roster.roster, summary_path);
    } else {
        results.completeness = bureau::compare_with_roster({}, *summary);
    }

    QString console = results.roster
                          ? QStringLiteral("名册：%1\n").arg(*results.roster)
                          : QStringLiteral(
                                "没有名册（没有给出 --roster，历年数据中也没有年度存档），"
                                "不检查谁未上报。\n");
    if (request.dry_run) console += QStringLiteral("试运行：没有写入任何数据。\n");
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
