// A verdict for many at once on a 65,000-record kindergarten summary: 1,000 records judged in
// one command, each with its entry in the verdict history, as 总览's command runs it (its own
// engine opens the summary, stores, closes). Goal: under a second.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include "bench/record_filling.h"
#include "common/bureau/bulk_verdict.h"
#include "common/bureau/bureau_program.h"
#include "common/bureau/verdict_history.h"
#include "common/record/program_layout.h"

namespace inspection::bureau {
namespace {

constexpr int summary_size = 65000;
constexpr int judged = 1000;

const BureauProgram& program() { return kindergarten_summary(); }

const ProgramLayout& layout() {
    static QTemporaryDir dir;
    static const ProgramLayout made(dir.path(), program().kind.field_count);
    static const bool filled = bench::fill_record_file(
        made, made.base_record_file(), 1, summary_size,
        [](int number) { return bench::summary_like_record(program(), number); });
    if (!filled) std::abort();
    return made;
}

// Every 65th record, from the first to the last.
std::vector<VerdictTarget> targets(const ProgramLayout& layout) {
    RecordEngine engine;
    if (layout.open(engine, layout.base_record_file()) != OpenError::none) std::abort();
    std::vector<VerdictTarget> chosen;
    for (int record = 1; record <= summary_size; record += summary_size / judged) {
        engine.go_to_record(record);
        chosen.push_back({record, engine.read_field(program().kind.duplicate_key)});
    }
    return chosen;
}

void store_verdicts_with_history(benchmark::State& state) {
    const ProgramLayout& summary = layout();
    const std::vector<VerdictTarget> chosen = targets(summary);
    int item = 0;
    for (auto _ : state) {
        RecordEngine engine;
        if (summary.open(engine, summary.base_record_file()) != OpenError::none ||
            store_verdicts(engine, program().kind, summary, chosen, item, QDate(2021, 6, 20),
                           QDateTime::currentDateTime())
                    .result != BulkVerdictResult::stored) {
            state.SkipWithError("the verdicts were not stored");
            break;
        }
        item = (item + 1) % 3;
    }
    const VerdictHistoryRead history = read_verdict_history(summary);
    state.counters["entries"] = double(history.entries.size());
    state.counters["records"] = double(chosen.size());
}
BENCHMARK(store_verdicts_with_history)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace inspection::bureau
