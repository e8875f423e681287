// The bureau programs' work on a 10,000-record summary file: importing a one-record submission
// (its duplicate test included), a display and a name query.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include "common/bureau/summary_browser.h"
#include "common/bureau/summary_import.h"
#include "common/record/kindergarten_fields.h"
#include "common/record/program_layout.h"

namespace inspection::bureau {
namespace {

constexpr int summary_size = 10000;

const BureauRules rules{kindergarten_field_count,   kindergarten::code,
                        kindergarten::district,     kindergarten::name,
                        kindergarten::code,         kindergarten::verdicts,
                        kindergarten::verdict_date, QStringLiteral("幼儿园汇总数据库.edb")};

bool fill(const ProgramLayout& layout, const QString& path, int first, int count) {
    RecordEngine engine;
    if (!create_record_file(path, layout.password(), kindergarten_field_count) ||
        layout.open(engine, path) != OpenError::none) {
        return false;
    }
    RecordTransaction transaction(engine);
    for (int r = first; r < first + count; ++r) {
        engine.append_blank_record();
        for (int n = 1; n <= kindergarten_field_count; ++n) {
            engine.write_field(n, QStringLiteral("%1-%2").arg(r).arg(n));
        }
        engine.write_field(kindergarten::name, QStringLiteral("青岚市第%1幼儿园").arg(r));
        engine.write_field(kindergarten::code, QStringLiteral("3702%1").arg(r, 5, 10, QChar('0')));
    }
    return transaction.commit();
}

// A program directory with a 10,000-record summary file, made once.
const ProgramLayout& program() {
    static QTemporaryDir dir;
    static const ProgramLayout layout(dir.path(), kindergarten_field_count);
    static const bool made = QDir(dir.path()).mkdir(data_dir_name.toString()) &&
                             fill(layout, layout.base_record_file(), 1, summary_size);
    if (!made) std::abort();
    return layout;
}

// One import of a one-record submission. Every import opens both files afresh (the program
// closes them all afterwards); their keys are derived in the first iteration only, so this is
// the import's cost beyond the key derivation a new submission file needs.
void import_one_record_submission(benchmark::State& state) {
    const ProgramLayout& layout = program();
    const QString submission = layout.in_data_dir(QStringLiteral("2021年一园上报数据库.edb"));
    // A code the summary holds already: the duplicate test runs, nothing is written, so every
    // iteration does the same work.
    if (!QFile::exists(submission) && !fill(layout, submission, 5000, 1)) std::abort();
    RecordEngine engine;
    for (auto _ : state) {
        import_records(engine, layout, rules, submission, [](ImportedRecord) {});
    }
}
BENCHMARK(import_one_record_submission)->Unit(benchmark::kMillisecond);

// Opening a one-record file whose key was derived before, as the import opens its files.
void open_one_record_file(benchmark::State& state) {
    const ProgramLayout& layout = program();
    const QString submission = layout.in_data_dir(QStringLiteral("2021年一园上报数据库.edb"));
    if (!QFile::exists(submission) && !fill(layout, submission, 5000, 1)) std::abort();
    for (auto _ : state) {
        RecordEngine engine;
        benchmark::DoNotOptimize(layout.open_from_outside(engine, submission));
    }
}
BENCHMARK(open_one_record_file)->Unit(benchmark::kMillisecond);

void display_a_record(benchmark::State& state) {
    const ProgramLayout& layout = program();
    RecordEngine engine;
    SummaryBrowser browser(engine, layout, rules);
    browser.set_position(1);
    browser.display_record();
    for (auto _ : state) {
        if (!browser.step_forward()) browser.set_position(1);
        benchmark::DoNotOptimize(browser.display_record());
    }
}
BENCHMARK(display_a_record)->Unit(benchmark::kMillisecond);

void query_by_name(benchmark::State& state) {
    const ProgramLayout& layout = program();
    RecordEngine engine;
    SummaryBrowser browser(engine, layout, rules);
    browser.display_record();
    for (auto _ : state) {
        benchmark::DoNotOptimize(browser.query(QStringLiteral("第9999幼儿"), {}));
    }
}
BENCHMARK(query_by_name)->Unit(benchmark::kMillisecond);

void query_by_code(benchmark::State& state) {
    const ProgramLayout& layout = program();
    RecordEngine engine;
    SummaryBrowser browser(engine, layout, rules);
    browser.display_record();
    for (auto _ : state) {
        benchmark::DoNotOptimize(browser.query({}, QStringLiteral("370209999")));
    }
}
BENCHMARK(query_by_code)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace inspection::bureau
