// bureautool check, compare and report end to end, as processes, on a summary of 10,000
// kindergartens or preschool classes and an archive of as many, 500 of them other records than
// this year's. The goal is under 0.5 s a run. The summary's figures are not made to keep the
// record rules: check finds and reports problems in most records, its heaviest case. The benchmarks
// take the layout as their first argument (0 kindergartens, 1 preschool classes).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <map>
#include <memory>

#include "bench/record_filling.h"
#include "common/bureau/bureau_program.h"

namespace inspection {
namespace {

constexpr int summary_size = 10000;
constexpr int archive_year = 2021;

const bureau::BureauProgram& program_of(const benchmark::State& state) {
    return state.range(0) == 0 ? bureau::kindergarten_summary() : bureau::preschool_summary();
}

// A program directory with its summary and the archive of archive_year, made once per layout,
// and a folder for the reports.
struct Season {
    QTemporaryDir dir;
    ProgramLayout layout;
    QString reports;

    explicit Season(const bureau::BureauProgram& program)
        : layout(dir.path() + QStringLiteral("/program"), program.rules.field_count),
          reports(dir.filePath(QStringLiteral("报告"))) {
        const auto record = [&](int number) { return bench::summary_like_record(program, number); };
        const QString archive =
            layout.in_archive_dir(QStringLiteral("%1年甲区汇总数据库.edb").arg(archive_year));
        if (!QDir().mkpath(layout.data_dir()) || !QDir().mkpath(layout.archive_dir()) ||
            !QDir().mkpath(reports) ||
            !bench::fill_record_file(layout, layout.base_record_file(), 1, summary_size, record) ||
            !bench::fill_record_file(layout, archive, 501, summary_size, record)) {
            std::abort();
        }
    }
};

const Season& season_of(const bureau::BureauProgram& program) {
    static std::map<int, std::unique_ptr<Season>> made;
    std::unique_ptr<Season>& season = made[program.rules.field_count];
    if (!season) season = std::make_unique<Season>(program);
    return *season;
}

// The exit code of check when it found problems.
constexpr int problems_found = 4;

// Runs the tool with the arguments after --dir as long as the benchmark asks, timing each run.
void run_tool(benchmark::State& state, const QStringList& arguments) {
    const Season& season = season_of(program_of(state));
    const QStringList all = QStringList{QStringLiteral("--dir"), season.layout.dir()} + arguments;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QProcess tool;
        tool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        tool.start(QStringLiteral(BUREAUTOOL), all);
        if (!tool.waitForFinished(-1) || tool.exitStatus() != QProcess::NormalExit ||
            (tool.exitCode() != 0 && tool.exitCode() != problems_found)) {
            state.SkipWithError("bureautool failed");
            return;
        }
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
}

QString report_path(const benchmark::State& state, const QString& name) {
    return season_of(program_of(state)).reports + QLatin1Char('/') + name;
}

void check_to_console(benchmark::State& state) { run_tool(state, {QStringLiteral("check")}); }

void check_to_csv(benchmark::State& state) {
    run_tool(state, {QStringLiteral("check"), QStringLiteral("--report"),
                     report_path(state, QStringLiteral("检查.csv"))});
}

void check_to_xls(benchmark::State& state) {
    run_tool(state, {QStringLiteral("check"), QStringLiteral("--report"),
                     report_path(state, QStringLiteral("检查.xls"))});
}

void compare_to_console(benchmark::State& state) {
    run_tool(state, {QStringLiteral("compare"), QString::number(archive_year)});
}

void compare_to_csv(benchmark::State& state) {
    run_tool(state, {QStringLiteral("compare"), QString::number(archive_year),
                     QStringLiteral("--report"), report_path(state, QStringLiteral("对比.csv"))});
}

void compare_to_xls(benchmark::State& state) {
    run_tool(state, {QStringLiteral("compare"), QString::number(archive_year),
                     QStringLiteral("--report"), report_path(state, QStringLiteral("对比.xls"))});
}

void report_pdf(benchmark::State& state) {
    run_tool(state, {QStringLiteral("report"), report_path(state, QStringLiteral("报告.pdf"))});
}

void report_pdf_with_comparison(benchmark::State& state) {
    run_tool(state,
             {QStringLiteral("report"), QStringLiteral("--compare"), QString::number(archive_year),
              report_path(state, QStringLiteral("对比报告.pdf"))});
}

BENCHMARK(check_to_console)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(check_to_csv)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(check_to_xls)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(compare_to_console)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(compare_to_csv)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(compare_to_xls)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(report_pdf)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(report_pdf_with_comparison)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace inspection
