#include "common/bureau/summary_overview.h"

#include "common/record/value_lists.h"

namespace inspection::bureau {

namespace {

// The fields of the main figures: those the leadership's report counts.
std::array<int, 3> figure_fields(const BureauProgram& program) {
    const InspectionReportFigures& figures = program.inspection_report;
    return {figures.classes, figures.children, figures.staff};
}

}  // namespace

QStringList overview_columns(const BureauProgram& program) {
    QStringList columns{QStringLiteral("序号"), QStringLiteral("区县"), QStringLiteral("名称")};
    if (program.kind.code) columns << QStringLiteral("编码");
    columns << QStringLiteral("班级数") << QStringLiteral("幼儿总数")
            << QStringLiteral("教职工总数") << QStringLiteral("年检结果")
            << QStringLiteral("年检日期") << QStringLiteral("问题数");
    return columns;
}

QStringList overview_cells(const BureauProgram& program, const OverviewRow& row) {
    QStringList cells{QString::number(row.record), row.district, row.name};
    if (program.kind.code) cells << row.code;
    for (const QString& figure : row.figures) cells << figure;
    cells << row.verdict << row.verdict_date << QString::number(row.findings);
    return cells;
}

std::optional<std::vector<OverviewRow>> read_overview(RecordEngine& engine,
                                                      const BureauProgram& program) {
    const RecordKind& kind = program.kind;
    const std::array<int, 3> figures = figure_fields(program);
    std::vector<OverviewRow> rows;
    rows.reserve(std::size_t(std::max(engine.record_count(), 0)));
    const bool read = engine.for_each_record([&](const QStringList& fields) {
        const FieldText field = [&fields](int n) { return fields.value(n - 1); };
        OverviewRow row{.record = int(rows.size()) + 1,
                        .district = field(kind.district),
                        .name = field(kind.name),
                        .code = kind.code ? field(*kind.code) : QString(),
                        .figures = {field(figures[0]), field(figures[1]), field(figures[2])},
                        .verdict = {},
                        .verdict_date = field(kind.verdict_date),
                        .findings = int(record_problems(kind, field).size())};
        if (const std::optional<int> item = chosen_item(kind.verdicts, field)) {
            row.verdict = verdict_items().value(*item);
        }
        rows.push_back(std::move(row));
    });
    if (!read) return std::nullopt;
    return rows;
}

}  // namespace inspection::bureau
