// bureautool check, compare and report end to end, as processes, on a summary of 65,000
// kindergartens or preschool classes and an archive of as many, 500 of them other records than
// this year's. Goals: check and compare under 1 s a run, check --against and report under 1.5 s,
// each under 150 MB at its peak (peak_MB, the tool's own). check runs on a summary of its own,
// whose records keep the rules but for one in ten; on the figures of compare's summary it finds a
// dozen problems in every record (the _every_record benchmarks, the heaviest case: 770,000
// lines). check --against compares that summary with an archive of as many records, 500 of them
// other records than this year's, in which every twentieth record had a tenth of its children.
// The benchmarks take the layout as their first argument (0 kindergartens, 1 preschool classes).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <memory>

#include "bench/record_filling.h"
#include "bench/tool_run.h"
#include "common/bureau/bureau_program.h"

namespace inspection {
namespace {

constexpr int summary_size = 65000;
constexpr int archive_year = 2021;

const bureau::BureauProgram& program_of(const benchmark::State& state) {
    return state.range(0) == 0 ? bureau::kindergarten_summary() : bureau::preschool_summary();
}

// A program directory with its summary and the archive of archive_year, and a second one whose
// summary the rules are checked on, made once per layout; a folder for the reports.
struct Season {
    QTemporaryDir dir;
    ProgramLayout layout;
    ProgramLayout checked;
    QString reports;

    explicit Season(const bureau::BureauProgram& program)
        : layout(dir.path() + QStringLiteral("/program"), program.kind.field_count),
          checked(dir.path() + QStringLiteral("/checked"), program.kind.field_count),
          reports(dir.filePath(QStringLiteral("报告"))) {
        const auto record = [&](int number) { return bench::summary_like_record(program, number); };
        const QString archive =
            layout.in_archive_dir(QStringLiteral("%1年甲区汇总数据库.edb").arg(archive_year));
        if (!QDir().mkpath(layout.data_dir()) || !QDir().mkpath(layout.archive_dir()) ||
            !QDir().mkpath(checked.dir()) || !QDir().mkpath(reports) ||
            !bench::fill_record_file(layout, layout.base_record_file(), 1, summary_size, record) ||
            !bench::fill_record_file(layout, archive, 501, summary_size, record) ||
            !bench::fill_record_file(
                checked, checked.base_record_file(), 1, summary_size,
                [&](int number) { return bench::checked_record(program, number); }) ||
            !QDir().mkpath(checked.archive_dir()) ||
            !bench::fill_record_file(
                checked, checked.in_archive_dir(QStringLiteral("%1年汇总.edb").arg(archive_year)),
                501, summary_size,
                [&](int number) { return bench::earlier_checked_record(program, number); })) {
            std::abort();
        }
    }
};

const Season& season_of(const bureau::BureauProgram& program) {
    static std::map<int, std::unique_ptr<Season>> made;
    std::unique_ptr<Season>& season = made[program.kind.field_count];
    if (!season) season = std::make_unique<Season>(program);
    return *season;
}

// The exit code of check when it found problems.
constexpr int problems_found = 4;

// Runs the tool on a program directory with the arguments after --dir as long as the benchmark
// asks, timing each run and keeping the largest peak of the runs.
void run_tool_on(benchmark::State& state, const ProgramLayout& layout,
                 const QStringList& arguments) {
    const QStringList all = QStringList{QStringLiteral("--dir"), layout.dir()} + arguments;
    double peak_mb = 0;
    for (auto _ : state) {
        const std::optional<bench::ToolRun> run =
            bench::run_tool_measured(QStringLiteral(BUREAUTOOL), all);
        if (!run || (run->exit_code != 0 && run->exit_code != problems_found)) {
            state.SkipWithError("bureautool failed");
            return;
        }
        state.SetIterationTime(run->seconds);
        peak_mb = std::max(peak_mb, run->peak_memory_mb.value_or(0));
    }
    if (peak_mb > 0) state.counters["peak_MB"] = peak_mb;
}

// On the summary of compare and report.
void run_tool(benchmark::State& state, const QStringList& arguments) {
    run_tool_on(state, season_of(program_of(state)).layout, arguments);
}

// On the summary that keeps the rules but for one record in ten.
void run_check(benchmark::State& state, const QStringList& arguments) {
    run_tool_on(state, season_of(program_of(state)).checked, arguments);
}

QString report_path(const benchmark::State& state, const QString& name) {
    return season_of(program_of(state)).reports + QLatin1Char('/') + name;
}

void check_to_console(benchmark::State& state) { run_check(state, {QStringLiteral("check")}); }

void check_to_csv(benchmark::State& state) {
    run_check(state, {QStringLiteral("check"), QStringLiteral("--report"),
                      report_path(state, QStringLiteral("检查.csv"))});
}

void check_to_xls(benchmark::State& state) {
    run_check(state, {QStringLiteral("check"), QStringLiteral("--report"),
                      report_path(state, QStringLiteral("检查.xls"))});
}

void check_against_to_console(benchmark::State& state) {
    run_check(state, {QStringLiteral("check"), QStringLiteral("--against"),
                      QString::number(archive_year)});
}

void check_against_to_csv(benchmark::State& state) {
    run_check(state,
              {QStringLiteral("check"), QStringLiteral("--against"), QString::number(archive_year),
               QStringLiteral("--report"), report_path(state, QStringLiteral("比较检查.csv"))});
}

void check_against_to_xls(benchmark::State& state) {
    run_check(state,
              {QStringLiteral("check"), QStringLiteral("--against"), QString::number(archive_year),
               QStringLiteral("--report"), report_path(state, QStringLiteral("比较检查.xls"))});
}

void check_every_record_to_console(benchmark::State& state) {
    run_tool(state, {QStringLiteral("check")});
}

void check_every_record_to_csv(benchmark::State& state) {
    run_tool(state, {QStringLiteral("check"), QStringLiteral("--report"),
                     report_path(state, QStringLiteral("检查全部.csv"))});
}

void check_every_record_to_xls(benchmark::State& state) {
    run_tool(state, {QStringLiteral("check"), QStringLiteral("--report"),
                     report_path(state, QStringLiteral("检查全部.xls"))});
}

void check_every_record_against_to_console(benchmark::State& state) {
    run_tool(state,
             {QStringLiteral("check"), QStringLiteral("--against"), QString::number(archive_year)});
}

void check_every_record_against_to_csv(benchmark::State& state) {
    run_tool(state,
             {QStringLiteral("check"), QStringLiteral("--against"), QString::number(archive_year),
              QStringLiteral("--report"), report_path(state, QStringLiteral("比较检查全部.csv"))});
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
BENCHMARK(check_against_to_console)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(check_against_to_csv)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(check_against_to_xls)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(check_every_record_to_console)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(check_every_record_to_csv)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(check_every_record_to_xls)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(check_every_record_against_to_console)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(check_every_record_against_to_csv)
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
