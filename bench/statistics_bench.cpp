// The district statistics and the summary workbooks of a large kindergarten summary file.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "common/bureau/summary_workbook.h"
#include "common/record/kindergarten_fields.h"
#include "common/record/value_lists.h"
#include "common/report/kindergarten_report.h"
#include "common/statistics/district_statistics.h"

namespace inspection {
namespace {

const statistics::StatisticsLayout totals{kindergarten_field_count, kindergarten::totalled};
const bureau::SummaryWorkbookLayout workbooks{
    report::kindergarten_summary_layout(),    100,
    QStringLiteral("幼儿园年检汇总表"),       QStringLiteral("青岚市幼儿园年检汇总表"),
    QStringLiteral("青岚市幼儿园年检统计表"), QStringLiteral("幼儿园汇总表.xls"),
    QStringLiteral("青岚市幼儿园汇总表.xls"), QStringLiteral("青岚市幼儿园统计表.xls")};

// A program directory whose summary holds `records` kindergartens spread over the districts,
// with figures like a real summary's; made once per size.
const ProgramLayout& program_with(int records) {
    static std::map<int, std::pair<std::unique_ptr<QTemporaryDir>, ProgramLayout>> made;
    if (const auto found = made.find(records); found != made.end()) return found->second.second;
    auto dir = std::make_unique<QTemporaryDir>();
    ProgramLayout layout(dir->path(), kindergarten_field_count);
    RecordEngine engine;
    if (!QDir(dir->path()).mkdir(data_dir_name.toString()) ||
        !create_record_file(layout.base_record_file(), layout.password(), 50) ||
        !create_record_file(layout.statistics_file(), layout.password(), 50) ||
        layout.open(engine, layout.base_record_file()) != OpenError::none) {
        std::abort();
    }
    RecordTransaction transaction(engine);
    for (int r = 1; r <= records; ++r) {
        engine.append_blank_record();
        engine.write_field(kindergarten::district, form_districts()[r % 11]);
        engine.write_field(kindergarten::name, QStringLiteral("青岚市第%1幼儿园").arg(r));
        engine.write_field(kindergarten::code, QStringLiteral("3702%1").arg(r, 5, 10, QChar('0')));
        engine.write_field(kindergarten::verdicts.first + r % 3, QStringLiteral("1"));
        for (int n = kindergarten::site_area; n <= kindergarten::telephone; ++n) {
            engine.write_field(n, QString::number((r * 31 + n * 7) % 997) + QStringLiteral(".5"));
        }
    }
    transaction.commit();
    engine.close_all_record_files();
    return made.emplace(records, std::make_pair(std::move(dir), layout)).first->second.second;
}

void compute_district_statistics(benchmark::State& state) {
    const ProgramLayout& layout = program_with(int(state.range(0)));
    RecordEngine engine;
    for (auto _ : state) {
        benchmark::DoNotOptimize(statistics::compute_district_statistics(engine, layout, totals));
    }
}
BENCHMARK(compute_district_statistics)->Arg(10000)->Unit(benchmark::kMillisecond);

void export_summary_workbook(benchmark::State& state) {
    const ProgramLayout& layout = program_with(int(state.range(0)));
    RecordEngine engine;
    for (auto _ : state) {
        const bureau::WorkbookOutcome outcome = bureau::export_summary_workbook(
            engine, layout, workbooks, bureau::WorkbookSource::summary);
        if (outcome.result != bureau::WorkbookOutcome::Result::saved)
            state.SkipWithError("not saved");
    }
}
BENCHMARK(export_summary_workbook)->Arg(10000)->Arg(65000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace inspection
