// The district statistics and the summary workbooks of a large summary file of kindergartens or
// preschool classes. The benchmarks take the number of records and the layout (0 kindergartens,
// 1 preschool classes) as their arguments.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "bench/record_filling.h"
#include "common/bureau/bureau_program.h"
#include "common/statistics/district_statistics.h"

namespace inspection {
namespace {

using bureau::BureauProgram;

const BureauProgram& summary_of(const benchmark::State& state) {
    return state.range(1) == 0 ? bureau::kindergarten_summary() : bureau::preschool_summary();
}

// A program directory whose summary holds `records` records spread over the districts, with
// figures like a real summary's: a flag of the verdict group set, the other fields numbers with
// a fraction; made once per size and layout.
const ProgramLayout& program_with(int records, const BureauProgram& summary) {
    static std::map<std::pair<int, int>, std::pair<std::unique_ptr<QTemporaryDir>, ProgramLayout>>
        made;
    const int field_count = summary.kind.field_count;
    const std::pair<int, int> key{records, field_count};
    if (const auto found = made.find(key); found != made.end()) return found->second.second;
    auto dir = std::make_unique<QTemporaryDir>();
    ProgramLayout layout(dir->path(), field_count);
    if (!QDir(dir->path()).mkdir(data_dir_name.toString()) ||
        !create_record_file(layout.statistics_file(), layout.password(), field_count) ||
        !bench::fill_record_file(layout, layout.base_record_file(), 1, records, [&](int number) {
            return bench::summary_like_record(summary, number);
        })) {
        std::abort();
    }
    return made.emplace(key, std::make_pair(std::move(dir), layout)).first->second.second;
}

void compute_district_statistics(benchmark::State& state) {
    const BureauProgram& summary = summary_of(state);
    const ProgramLayout& layout = program_with(int(state.range(0)), summary);
    RecordEngine engine;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            statistics::compute_district_statistics(engine, layout, summary.kind));
    }
}
BENCHMARK(compute_district_statistics)
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond);

void export_summary_workbook(benchmark::State& state) {
    const BureauProgram& summary = summary_of(state);
    const ProgramLayout& layout = program_with(int(state.range(0)), summary);
    RecordEngine engine;
    for (auto _ : state) {
        const bureau::WorkbookOutcome outcome = bureau::export_summary_workbook(
            engine, layout, summary, bureau::WorkbookSource::summary);
        if (outcome.result != bureau::WorkbookOutcome::Result::saved) {
            state.SkipWithError("not saved");
        }
    }
}
BENCHMARK(export_summary_workbook)
    ->Args({10000, 0})
    ->Args({65000, 0})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace inspection
