#include "common/bureau/summary_overview.h"

#include <algorithm>

#include "common/record/value_lists.h"
#include "common/text/lenient_number.h"

namespace inspection::bureau {

namespace {

// The fields of the main figures: those the leadership's report counts.
std::array<int, 3> figure_fields(const BureauProgram& program) {
    const InspectionReportFigures& figures = program.inspection_report;
    return {figures.classes, figures.children, figures.staff};
}

// One text for each distinct UTF-8 text met: the few districts of tens of thousands of records
// are held once. Past a city's count of districts, texts are no longer kept, so that a file of
// damaged districts costs no search through thousands.
class SharedTexts {
public:
    QString text(QUtf8StringView utf8) {
        const QByteArrayView bytes(utf8.data(), utf8.size());
        for (const auto& [known, text] : known_) {
            if (known == bytes) return text;
        }
        if (known_.size() == max_kept) return utf8.toString();
        known_.emplace_back(bytes.toByteArray(), utf8.toString());
        return known_.back().second;
    }

private:
    static constexpr std::size_t max_kept = 64;
    std::vector<std::pair<QByteArray, QString>> known_;
};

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
    // Only the fields shown, the verdict's flags and the figures the rules read are read: the
    // pass makes a text of a few fields of each record, not of all of them.
    std::vector<int> fields = rule_figure_fields(kind);
    fields.insert(fields.end(), {kind.district, kind.name, kind.verdict_date});
    if (kind.code) fields.push_back(*kind.code);
    fields.insert(fields.end(), figures.begin(), figures.end());
    for (int n = kind.verdicts.first; n <= kind.verdicts.last; ++n) fields.push_back(n);
    std::sort(fields.begin(), fields.end());
    fields.erase(std::unique(fields.begin(), fields.end()), fields.end());
    std::vector<int> slot(std::size_t(kind.field_count) + 1, -1);  // by field number
    for (std::size_t n = 0; n < fields.size(); ++n) slot[std::size_t(fields[n])] = int(n);

    std::vector<OverviewRow> rows;
    rows.reserve(std::size_t(std::max(engine.record_count(), 0)));
    SharedTexts districts;
    const bool read = engine.for_each_record_fields(fields, [&](FieldViews record) {
        const auto view = [&](int n) {
            const int at = n > 0 && n < int(slot.size()) ? slot[std::size_t(n)] : -1;
            return at < 0 ? QUtf8StringView() : record[std::size_t(at)];
        };
        const auto text = [&](int n) { return view(n).toString(); };
        OverviewRow row{.record = int(rows.size()) + 1,
                        .district = districts.text(view(kind.district)),
                        .name = text(kind.name),
                        .code = kind.code ? text(*kind.code) : QString(),
                        .figures = {text(figures[0]), text(figures[1]), text(figures[2])},
                        .verdict = {},
                        .verdict_date = text(kind.verdict_date),
                        .findings = 0};
        // The texts the rules read are the row's own where it has them.
        const FieldText field = [&](int n) {
            if (n == kind.name) return row.name;
            if (n == kind.district) return row.district;
            if (kind.code && n == *kind.code) return row.code;
            return text(n);
        };
        const FieldNumber number = [&](int n) { return lenient_number(view(n)); };
        row.findings = int(record_problems(kind, field, number).size());
        if (const std::optional<int> item = chosen_item(kind.verdicts, field)) {
            row.verdict = verdict_items().value(*item);
        }
        rows.push_back(std::move(row));
    });
    if (!read) return std::nullopt;
    return rows;
}

}  // namespace inspection::bureau
