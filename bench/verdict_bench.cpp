// A verdict for many at once on a 65,000-record kindergarten summary: 1,000 records judged in
// one command, each with its entry in the verdict history, as 总览's command runs it (its own
// engine opens the summary, stores, closes). Goal: under a second. Then what 年检记录 does each
// time it reads the history again: a history of 65,000 verdicts (a season in which every record
// was judged) read, filtered by a text and made the table shown. Then bureautool history on that
// history as a process, whole on the console or filtered into a report: goal under 1 s and
// 150 MB at its peak (peak_MB, the tool's own).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>

#include "bench/record_filling.h"
#include "bench/tool_run.h"
#include "common/analysis/verdict_history_table.h"
#include "common/bureau/bureau_program.h"
#include "common/bureau/verdict_history.h"
#include "common/bureau/verdict_history_filter.h"
#include "common/bureau/verdict_writer.h"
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

// Every 65th record, from the first to the last, as the engine's current file holds them now.
std::vector<VerdictTarget> targets(RecordEngine& engine) {
    std::vector<VerdictTarget> chosen;
    for (int record = 1; record <= summary_size; record += summary_size / judged) {
        engine.go_to_record(record);
        chosen.push_back(verdict_target(program().kind, record,
                                        [&engine](int n) { return engine.read_field(n); }));
    }
    return chosen;
}

void store_verdicts_with_history(benchmark::State& state) {
    const ProgramLayout& summary = layout();
    std::size_t judged_records = 0;
    int item = 0;
    for (auto _ : state) {
        RecordEngine engine;
        if (summary.open(engine, summary.base_record_file()) != OpenError::none) {
            state.SkipWithError("the summary did not open");
            break;
        }
        // Each command checks the verdicts the officer saw, which the one before changed.
        const std::vector<VerdictTarget> chosen = targets(engine);
        judged_records = chosen.size();
        if (store_verdicts(engine, program().kind, summary, chosen, item, QDate(2021, 6, 20),
                           QDateTime::currentDateTime())
                .result != VerdictResult::stored) {
            state.SkipWithError("the verdicts were not stored");
            break;
        }
        item = (item + 1) % 3;
    }
    const VerdictHistoryRead history = read_verdict_history(summary);
    state.counters["entries"] = double(history.entries.size());
    state.counters["records"] = double(judged_records);
}
BENCHMARK(store_verdicts_with_history)->Unit(benchmark::kMillisecond);

// A directory whose history holds 65,000 entries on 65 days, in the districts in turn, beside
// the summary of the records judged.
const ProgramLayout& long_history() {
    static QTemporaryDir dir;
    static const ProgramLayout made(dir.path(), program().kind.field_count);
    static const bool filled =
        bench::fill_record_file(
            made, made.base_record_file(), 1, summary_size,
            [](int number) { return bench::summary_like_record(program(), number); }) &&
        bench::fill_record_file(
            ProgramLayout(dir.path(), verdict_history_field_count), verdict_history_file(made), 1,
            summary_size, [](int number) {
                const QStringList record = bench::summary_like_record(program(), number);
                const RecordKind& kind = program().kind;
                return QStringList{QDateTime(QDate(2021, 6, 1).addDays(number / 1000), QTime(9, 0))
                                       .addSecs(number % 1000)
                                       .toString(verdict_time_format),
                                   QStringLiteral("officer"),
                                   QStringLiteral("kgsummary"),
                                   record[*kind.code - 1],
                                   record[kind.name - 1],
                                   record[kind.district - 1],
                                   QString(),
                                   QStringLiteral("合格"),
                                   QStringLiteral("2021年6月20日")};
            });
    if (!filled) std::abort();
    return made;
}

void list_verdict_history(benchmark::State& state) {
    const ProgramLayout& history = long_history();
    const VerdictHistoryFilter filter{
        .district = std::nullopt, .text = QStringLiteral("第1"), .from = {}, .to = {}};
    std::size_t shown = 0;
    for (auto _ : state) {
        const VerdictHistoryRead read = read_verdict_history(history);
        if (read.error != OpenError::none || read.entries.size() != summary_size) {
            state.SkipWithError("the history was not read");
            break;
        }
        shown =
            analysis::verdict_history_table(program().kind, filtered_entries(read.entries, filter))
                .rows.size();
    }
    state.counters["shown"] = double(shown);
}
BENCHMARK(list_verdict_history)->Unit(benchmark::kMillisecond);

// bureautool history in the long history's directory, as the staff run it, with the arguments
// after --dir.
void run_history_tool(benchmark::State& state, const QStringList& arguments) {
    const QStringList all = QStringList{QStringLiteral("--dir"), long_history().dir()} + arguments;
    double peak_mb = 0;
    for (auto _ : state) {
        const std::optional<bench::ToolRun> run =
            bench::run_tool_measured(QStringLiteral(BUREAUTOOL), all);
        if (!run || run->exit_code != 0) {
            state.SkipWithError("bureautool history failed");
            return;
        }
        state.SetIterationTime(run->seconds);
        peak_mb = std::max(peak_mb, run->peak_memory_mb.value_or(0));
    }
    if (peak_mb > 0) state.counters["peak_MB"] = peak_mb;
}

void history_tool_to_console(benchmark::State& state) {
    run_history_tool(state, {QStringLiteral("history")});
}
BENCHMARK(history_tool_to_console)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void history_tool_filtered_to_xls(benchmark::State& state) {
    static QTemporaryDir reports;
    run_history_tool(
        state, {QStringLiteral("history"), QStringLiteral("--name"), QStringLiteral("第1"),
                QStringLiteral("--report"), reports.filePath(QStringLiteral("年检记录.xls"))});
}
BENCHMARK(history_tool_filtered_to_xls)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

void history_tool_to_csv(benchmark::State& state) {
    static QTemporaryDir reports;
    run_history_tool(state, {QStringLiteral("history"), QStringLiteral("--report"),
                             reports.filePath(QStringLiteral("年检记录.csv"))});
}
BENCHMARK(history_tool_to_csv)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace inspection::bureau
