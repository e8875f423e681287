// Writes, into a bureau program's folder that holds a season's summary, the two record files
// that only the windows write: the statistics (统计库.edb, as 统计 computes them) and a verdict
// for the summary's first two records with their entries in the verdict history
// (年检记录.edb), given at a fixed moment. Run by the Windows and by the Linux build on the same
// summary, it shows that both write these files alike and read what the other wrote.
//   same_format_bureau_files kgsummary|pssummary DIR
#include <QCoreApplication>
#include <QDateTime>

#include "common/bureau/bureau_program.h"
#include "common/bureau/verdict_writer.h"
#include "common/console/command_arguments.h"
#include "common/console/standard_streams.h"
#include "common/record/program_home.h"
#include "common/record/program_layout.h"
#include "common/statistics/district_statistics.h"

namespace {

using namespace inspection;

int fail(const QString& why) {
    write_stderr((QStringLiteral("same_format_bureau_files: ") + why + u'\n').toUtf8());
    return 1;
}

// The verdict the officer gives the first records, and when.
constexpr int given_verdict = 0;
constexpr int verdict_records = 2;
const QDateTime given_at(QDate(2026, 6, 1), QTime(9, 30));

int write_bureau_files(const bureau::BureauProgram& program, const QString& name,
                       const QString& dir) {
    const int fields = program.kind.field_count;
    const ProgramFiles files{
        name,
        {{base_record_file_name.toString(), fields}, {statistics_file_name.toString(), fields}}};
    const QString laid_out = lay_out_program_dir(dir, files);
    if (!laid_out.isEmpty()) return fail(laid_out);
    const ProgramLayout layout(dir, fields);
    RecordEngine engine;
    const statistics::StatisticsResult statistics =
        statistics::compute_district_statistics(engine, layout, program.kind);
    if (statistics != statistics::StatisticsResult::stored) {
        return fail(statistics::failure_text(statistics));
    }
    if (layout.open(engine, layout.base_record_file()) != OpenError::none) {
        return fail(QStringLiteral("the summary does not open"));
    }
    std::vector<bureau::VerdictTarget> targets;
    for (int record = 1; record <= verdict_records && engine.go_to_record(record); ++record) {
        targets.push_back(bureau::verdict_target(program.kind, record,
                                                 [&](int n) { return engine.read_field(n); }));
    }
    if (static_cast<int>(targets.size()) != verdict_records) {
        return fail(QStringLiteral("the summary holds fewer than %1 records").arg(verdict_records));
    }
    const bureau::VerdictOutcome outcome = bureau::store_verdicts(
        engine, program.kind, layout, targets, given_verdict, given_at.date(), given_at);
    if (outcome.result != bureau::VerdictResult::stored) {
        return fail(QStringLiteral("the verdicts were not stored"));
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = command_arguments(argc, argv);
    if (arguments.size() == 3 && arguments[1] == u"kgsummary") {
        return write_bureau_files(bureau::kindergarten_summary(), arguments[1], arguments[2]);
    }
    if (arguments.size() == 3 && arguments[1] == u"pssummary") {
        return write_bureau_files(bureau::preschool_summary(), arguments[1], arguments[2]);
    }
    return fail(QStringLiteral("usage: same_format_bureau_files kgsummary|pssummary DIR"));
}
