// The bureau programs' work on a 65,000-record summary file of kindergartens or preschool
// classes: importing a one-record file (its duplicate test included), a display and the queries,
// which look for the last record. peak_MB is the benchmark process's peak so far, the making of
// the summary file included.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "bench/process_usage.h"
#include "bench/record_filling.h"
#include "common/bureau/bureau_program.h"
#include "common/bureau/summary_browser.h"
#include "common/bureau/summary_import.h"
#include "common/record/program_layout.h"

namespace inspection::bureau {
namespace {

void count_peak(benchmark::State& state) {
    state.counters["peak_MB"] = static_cast<double>(bench::peak_memory_kib()) / 1024.0;
}

constexpr int summary_size = 65000;

// The two bureau programs' summaries: kindergartens told apart by code, preschool classes by
// name. The benchmarks take the layout as their argument: 0 kindergartens, 1 preschool classes.
const RecordKind& kind_of(const benchmark::State& state) {
    return (state.range(0) == 0 ? kindergarten_summary() : preschool_summary()).kind;
}

bool fill(const ProgramLayout& layout, const RecordKind& kind, const QString& path, int first,
          int count) {
    return bench::fill_record_file(layout, path, first, count, [&](int number) {
        return bench::numbered_record(kind, number);
    });
}

// A program directory with a 65,000-record summary file of the layout, made once.
const ProgramLayout& program(const RecordKind& kind) {
    static std::map<int, std::pair<std::unique_ptr<QTemporaryDir>, ProgramLayout>> made;
    if (const auto found = made.find(kind.field_count); found != made.end()) {
        return found->second.second;
    }
    auto dir = std::make_unique<QTemporaryDir>();
    ProgramLayout layout(dir->path(), kind.field_count);
    if (!QDir(dir->path()).mkdir(data_dir_name.toString()) ||
        !fill(layout, kind, layout.base_record_file(), 1, summary_size)) {
        std::abort();
    }
    return made.emplace(kind.field_count, std::make_pair(std::move(dir), layout))
        .first->second.second;
}

// A one-record file in 数据 whose record the summary holds already.
QString submission_of(const ProgramLayout& layout, const RecordKind& kind) {
    const QString submission = layout.in_data_dir(QStringLiteral("2021年一园上报数据库.edb"));
    if (!QFile::exists(submission) && !fill(layout, kind, submission, 5000, 1)) std::abort();
    return submission;
}

// One import of a one-record submission by the program's one engine, which closes both files
// afterwards. Keys are derived and the summary's pages decrypted in the first iteration only, as
// in a session of imports: this is an import's cost beyond the key derivation a new submission
// file needs.
void import_one_record_submission(benchmark::State& state) {
    const RecordKind& kind = kind_of(state);
    const ProgramLayout& layout = program(kind);
    // A record the summary holds already: the duplicate test runs, nothing is written, so every
    // iteration does the same work.
    const QString submission = submission_of(layout, kind);
    RecordEngine engine;
    for (auto _ : state) {
        import_records(engine, layout, kind, submission, [](ImportedRecord) {});
    }
    count_peak(state);
}
BENCHMARK(import_one_record_submission)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Opening a one-record file whose key was derived before, as the import opens its files.
void open_one_record_file(benchmark::State& state) {
    const RecordKind& kind = kind_of(state);
    const ProgramLayout& layout = program(kind);
    const QString submission = submission_of(layout, kind);
    for (auto _ : state) {
        RecordEngine engine;
        benchmark::DoNotOptimize(layout.open_from_outside(engine, submission));
    }
    count_peak(state);
}
BENCHMARK(open_one_record_file)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void display_a_record(benchmark::State& state) {
    const RecordKind& kind = kind_of(state);
    const ProgramLayout& layout = program(kind);
    RecordEngine engine;
    SummaryBrowser browser(engine, layout, kind);
    browser.set_position(1);
    browser.read_record_at_position();
    for (auto _ : state) {
        if (!browser.step_forward()) browser.set_position(1);
        benchmark::DoNotOptimize(browser.read_record_at_position());
    }
    count_peak(state);
}
BENCHMARK(display_a_record)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void query_by_name(benchmark::State& state) {
    const RecordKind& kind = kind_of(state);
    const ProgramLayout& layout = program(kind);
    RecordEngine engine;
    SummaryBrowser browser(engine, layout, kind);
    browser.read_record_at_position();
    for (auto _ : state) {
        benchmark::DoNotOptimize(browser.query(QStringLiteral("第65000幼儿"), {}));
    }
    count_peak(state);
}
BENCHMARK(query_by_name)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void query_by_code(benchmark::State& state) {
    const RecordKind& kind = kind_of(state);
    const ProgramLayout& layout = program(kind);
    RecordEngine engine;
    SummaryBrowser browser(engine, layout, kind);
    browser.read_record_at_position();
    for (auto _ : state) {
        benchmark::DoNotOptimize(browser.query({}, QStringLiteral("370265000")));
    }
    count_peak(state);
}
BENCHMARK(query_by_code)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace inspection::bureau
