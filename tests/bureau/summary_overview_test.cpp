// The overview's read of a summary: what it keeps of each record, against the record read whole
// and checked by the rules as every other check does.
#include <gmock/gmock.h>

#include "common/bureau/bureau_program.h"
#include "common/bureau/summary_overview.h"
#include "common/record/value_lists.h"
#include "support/record_files.h"
#include "support/sound_records.h"

namespace inspection::bureau {
namespace {

using test_support::field;
using test_support::Record;
using ::testing::ElementsAre;

// Sound records with their figures changed in many ways the rules read differently (blank,
// text, a unit after the number, fractions, exponents, signs), texts in Chinese and codes of
// Chinese characters, a name after a byte order mark, districts out of the list, and verdicts set
// or not.
std::vector<Record> varied_records(const BureauProgram& program) {
    const RecordKind& kind = program.kind;
    const Record sound =
        kind.code ? test_support::sound_kindergarten() : test_support::sound_preschool_class();
    const char* figures[] = {"",
                             "0",
                             "12.5",
                             "-3",
                             "免费",
                             "100元",
                             "1e3",
                             " 9999",
                             "7",
                             "90",
                             "\xEF\xBB\xBF"
                             "95"};
    const char* districts[] = {"甲区", "乙区", "", "不存在区"};
    const char* codes[] = {"370200001", "３７０２００", "37020000", "幼儿园编码1"};
    std::vector<Record> records;
    for (int r = 0; r < 12; ++r) {
        Record record = sound;
        // Every third record keeps its sound figures, the others change about half of them.
        for (int n = 1; r % 3 != 0 && n <= kind.field_count; ++n) {
            if (kind.verdicts.contains(n) || n == kind.name || n == kind.district ||
                (kind.code && n == *kind.code) || (n + r) % 2 != 0) {
                continue;
            }
            field(record, n) = QString::fromUtf8(figures[(n * 7 + r) % std::size(figures)]);
        }
        field(record, kind.name) = r == 5   ? QStringLiteral(" ")
                                   : r == 7 ? QStringLiteral("\uFEFF青岚第%1园").arg(r)
                                            : QStringLiteral("青岚第%1园").arg(r);
        field(record, kind.district) = QString::fromUtf8(districts[r % std::size(districts)]);
        if (kind.code) field(record, *kind.code) = QString::fromUtf8(codes[r % std::size(codes)]);
        const int item = r % (kind.verdicts.size() + 1) - 1;
        if (item >= 0) {
            field(record, kind.verdicts.first + item) = QStringLiteral("1");
            field(record, kind.verdict_date) = QStringLiteral("2021年6月%1日").arg(r);
        }
        records.push_back(record);
    }
    return records;
}

class SummaryOverviewTest : public ::testing::TestWithParam<const BureauProgram*> {};

TEST_P(SummaryOverviewTest, KeepsEachRecordsTextsVerdictAndTheProblemsTheRulesFind) {
    const BureauProgram& program = *GetParam();
    const RecordKind& kind = program.kind;
    const test_support::RecordFileDir dir;
    const QString path = dir.path(QStringLiteral("汇总.edb"));
    const std::vector<Record> records = varied_records(program);
    ASSERT_TRUE(
        test_support::make_record_file(path, default_record_password(), records, kind.field_count));
    RecordEngine engine;
    ASSERT_EQ(engine.open_record_file(path, {}, default_record_password(), kind.field_count),
              OpenError::none);

    const std::optional<OverviewRecords> read = read_overview(engine, program);
    ASSERT_TRUE(read.has_value());
    // The records as every other reading of the file gives them.
    const std::optional<std::vector<Record>> stored =
        test_support::read_records(path, default_record_password(), kind.field_count);
    ASSERT_TRUE(stored.has_value());
    ASSERT_EQ(read->size(), int(records.size()));
    const InspectionReportFigures& figures = program.inspection_report;
    int with_problems = 0;
    for (int r = 0; r < read->size(); ++r) {
        SCOPED_TRACE(r);
        const Record& record = (*stored)[std::size_t(r)];
        const FieldText text = [&record](int n) { return field(record, n); };
        const std::optional<int> item = chosen_item(kind.verdicts, text);
        const int problems = int(record_problems(kind, text).size());
        with_problems += problems > 0;
        const OverviewRow row = read->row(r);
        EXPECT_EQ(row.record, r + 1);
        EXPECT_EQ(row.district, text(kind.district));
        EXPECT_EQ(row.name, text(kind.name));
        EXPECT_EQ(row.code, kind.code ? text(*kind.code) : QString());
        EXPECT_THAT(row.figures, ElementsAre(text(figures.classes), text(figures.children),
                                             text(figures.staff)));
        EXPECT_EQ(row.verdict, item ? verdict_items()[*item] : QString());
        EXPECT_EQ(row.verdict_date, text(kind.verdict_date));
        EXPECT_EQ(row.findings, problems);
        // What a verdict checks against is the row's, its key the one the kind is known by.
        const VerdictTarget target = read->verdict_target(r);
        EXPECT_EQ(target.record, row.record);
        EXPECT_EQ(target.key, kind.code ? row.code : row.name);
        EXPECT_EQ(target.verdict, row.verdict);
        EXPECT_EQ(target.verdict_date, row.verdict_date);
        // The cells are the row's texts, under the columns.
        QStringList cells{QString::number(r + 1), row.district, row.name};
        if (kind.code) cells << row.code;
        cells << row.figures[0] << row.figures[1] << row.figures[2] << row.verdict
              << row.verdict_date << QString::number(row.findings);
        for (int column = 0; column < cells.size(); ++column) {
            EXPECT_EQ(read->cell(r, column), cells[column])
                << overview_columns(program)[column].toStdString();
        }
    }
    EXPECT_GT(with_problems, 3) << "the records break rules in several ways";
    EXPECT_LT(with_problems, read->size()) << "and some keep every rule";
    EXPECT_EQ(read->districts(), QStringList({"甲区", "乙区", "", "不存在区"}));
}

INSTANTIATE_TEST_SUITE_P(BothKinds, SummaryOverviewTest,
                         ::testing::Values(&kindergarten_summary(), &preschool_summary()));

}  // namespace
}  // namespace inspection::bureau
