/*
 * Checks every record of a summary against its kind's rules and turns the findings into counts,
 * sentences and report rows. check_records builds the results, and compare_with_year may then add
 * a comparison with an earlier year. for_each_line merges both into one ordered sequence, from
 * which the record list, the check lines and the table rows are drawn, so they agree. Records are
 * numbered from 1 in file order, and 0 marks a district's total.
 */
#include "common/analysis/record_check.h"

#include <QHash>

#include <algorithm>
#include <limits>
#include <map>

#include "common/recordfile/chosen_fields.h"
#include "common/text/lenient_number.h"

namespace inspection::analysis {

namespace {

// The fields a check reads: the figures and texts the rules read and those that name a record.
ChosenFields checked_fields(const RecordKind& kind) {
    std::vector<int> fields = rule_figure_fields(kind);
    fields.insert(fields.end(), {kind.district, kind.name, kind.duplicate_key});
    if (kind.code) fields.push_back(*kind.code);
    return ChosenFields(std::move(fields), kind.field_count);
}

}  // namespace

std::optional<CheckResults> check_records(RecordEngine& engine, const RecordKind& kind) {
    CheckResults results{.kind = kind, .records = {}, .findings = {}};
    // The max keeps a negative count from turning into a huge unsigned size.
    results.records.reserve(std::size_t(std::max(engine.record_count(), 0)));
    const ChosenFields chosen = checked_fields(kind);
    const bool read = engine.for_each_record_fields(chosen.numbers(), [&](FieldViews fields) {
        const FieldText text = [&](int n) { return chosen.text(fields, n); };
        const FieldNumber number = [&](int n) { return lenient_number(chosen.view(fields, n)); };
        results.records.push_back(bureau::named_record(kind, text));
        // Taken after the push, so the first record gets 1 and record n lies at records[n - 1].
        const int record = static_cast<int>(results.records.size());
        for (const RecordProblem& problem : record_problems(kind, text, number)) {
            results.findings.push_back({.record = record, .problem = problem});
        }
    });
    // Findings from a pass that broke off are dropped rather than shown as a full check.
    if (!read) return std::nullopt;
    return results;
}

// The engine must have the same file current as when check_records ran, because findings and
// changes are later merged by record number. On failure the results stay as they were; on success
// any previous comparison is replaced.
bool compare_with_year(RecordEngine& engine, CheckResults& results, int year,
                       const EarlierYear& earlier) {
    std::optional<ChangesAgainstYear> changes = changes_against_year(engine, results.kind, earlier);
    if (!changes) return false;
    results.comparison =
        CheckComparison{.year = year, .archive = earlier.path, .changes = std::move(*changes)};
    return true;
}

namespace {

// A line of the account as the table and the counts read it.
struct LineText {
    int record;  // 0 for a district's total
    int field;
    // The texts are references to strings held by for_each_line or the results, so a line is valid
    // only during the call it is passed to.
    const QString& rule;
    const QString& problem;
    const QString& district;  // of a district's total
    bool counted;             // a problem; a record without counterpart is not
};

// Calls line with every line of the account in the table's order. The text of a rule's finding,
// its rule and its problem at once, is made once per rule.
template <typename Line>
void for_each_line(const CheckResults& results, Line line) {
    // Keyed by the pointer, not the characters, so a lookup never has to read the text.
    QHash<const char*, QString> problems;
    const QString comparison_rule = QString::fromUtf8(year_comparison_rule);
    const QString no_counterpart = no_counterpart_text(results.kind);
    // Gives lines without a district something to refer to.
    const QString no_district;
    const std::vector<RecordChanges> none;
    const std::vector<RecordChanges>& changed =
        results.comparison ? results.comparison->changes.records : none;
    // Moves only forward across all calls of add_changes, which relies on both findings and
    // changes being in ascending record order.
    auto next_changed = changed.begin();
    const auto add_changes = [&](int before) {
        for (; next_changed != changed.end() && next_changed->record < before; ++next_changed) {
            const int record = next_changed->record;
            if (next_changed->no_counterpart) {
                // Passed on for the table but marked as not counted, so it is no problem in the
                // totals.
                line(LineText{record, results.kind.duplicate_key, comparison_rule, no_counterpart,
                              no_district, false});
            }
            for (const YearChange& change : next_changed->changes) {
                line(LineText{record, change.field, comparison_rule, change.text, no_district,
                              true});
            }
        }
    };
    // A record's changes follow its rules' findings: they go out before the next record's.
    for (const CheckFinding& finding : results.findings) {
        // With findings for records 2, 2 and 5 and changes for 2 and 3, the first two calls emit
        // nothing; the call for 5 emits those of 2 and 3, giving 2, 2, 2, 3, 5.
        add_changes(finding.record);
        QString& problem = problems[finding.problem.problem];
        if (problem.isEmpty()) problem = QString::fromUtf8(finding.problem.problem);
        line(LineText{finding.record, finding.problem.field, problem, problem, no_district, true});
    }
    // Flushes the changes of records from the last finding's onwards, or all of them when no rule
    // found anything.
    add_changes(std::numeric_limits<int>::max());
    if (!results.comparison) return;
    for (const DistrictChange& district : results.comparison->changes.districts) {
        line(LineText{0, district.change.field, comparison_rule, district.change.text,
                      district.district, true});
    }
}

int changed_figures(const CheckResults& results) {
    if (!results.comparison) return 0;
    int figures = 0;
    for (const RecordChanges& record : results.comparison->changes.records) {
        // Adds up single figures, not records; a record without a counterpart has an empty list
        // and adds nothing.
        figures += static_cast<int>(record.changes.size());
    }
    return figures;
}

}  // namespace

// Equals the number of counted lines for_each_line gives, but is reached from the sizes alone. A
// new kind of counted line must be added here too.
int problem_count(const CheckResults& results) {
    const int districts =
        results.comparison ? static_cast<int>(results.comparison->changes.districts.size()) : 0;
    return static_cast<int>(results.findings.size()) + changed_figures(results) + districts;
}

std::vector<int> records_found(const CheckResults& results) {
    // The lines come record by record: a record with problems starts where the record changes.
    std::vector<int> records;
    for_each_line(results, [&](const LineText& line) {
        // District totals belong to no single record, and a missing counterpart alone does not
        // make a record one with problems.
        if (line.record == 0 || !line.counted) return;
        if (records.empty() || records.back() != line.record) records.push_back(line.record);
    });
    return records;
}

QString check_count_text(const CheckResults& results) {
    if (results.records.empty()) return QStringLiteral("汇总数据文件中没有记录，没有可检查的。");
    return QStringLiteral("检查了 %1 条记录：%2 条有问题，共 %3 处。")
        .arg(results.records.size())
        .arg(records_found(results).size())
        .arg(problem_count(results));
}

QString comparison_count_text(const CheckResults& results) {
    if (!results.comparison) return {};
    const ChangesAgainstYear& changes = results.comparison->changes;
    const int districts = static_cast<int>(changes.districts.size());
    // Five changed figures and two district totals give 7 added, of which the bracketed part names
    // the 2.
    const int added = changed_figures(results) + districts;
    QString text = QStringLiteral("与%1年的存档比较：").arg(results.comparison->year);
    text += added == 0 ? QStringLiteral("没有异常的变化") : QStringLiteral("增加 %1 处").arg(added);
    if (districts > 0) text += QStringLiteral("（其中区县合计 %1 处）").arg(districts);
    const auto new_records =
        std::count_if(changes.records.begin(), changes.records.end(),
                      [](const RecordChanges& record) { return record.no_counterpart; });
    // Told apart from the added problems, because these records are not in that number.
    if (new_records > 0) {
        text += QStringLiteral("；另列出 %1 条%2的记录，不算问题")
                    .arg(new_records)
                    .arg(no_counterpart_text(results.kind));
    }
    return text + QStringLiteral("。");
}

std::vector<CheckLine> check_lines(const CheckResults& results) {
    std::vector<CheckLine> lines;
    // Room for the rules' findings only; lines from a comparison make the vector grow.
    lines.reserve(results.findings.size());
    for_each_line(results, [&](const LineText& line) {
        lines.push_back({.record = line.record, .field = line.field, .rule = line.rule});
    });
    return lines;
}

// Shared by the table built in memory and the one written to a file. The cells made in
// for_each_check_row must follow this column order.
ResultTable check_table_head() {
    return {.sheet_name = QStringLiteral("检查报告"),
            .columns = {QStringLiteral("序号"), QStringLiteral("区县"), QStringLiteral("名称"),
                        QStringLiteral("编码"), QStringLiteral("字段"), QStringLiteral("问题")},
            .widths = {6, 10, 30, 12, 24, 50},
            .rows = {},
            // 序号 is the record's place, a number; 编码 is a name that happens to be digits.
            .figures = {true}};
}

void for_each_check_row(const CheckResults& results,
                        const std::function<void(const QStringList& row)>& take) {
    // A summary may break a rule in every record: each label is made once.
    std::map<int, QString> labels;
    const QString district_total = QStringLiteral("（区县合计）");
    for_each_line(results, [&](const LineText& line) {
        // The reference stays good while the map grows, and an empty label means the field has not
        // been met yet.
        QString& label = labels[line.field];
        if (label.isEmpty()) label = field_label(results.kind, line.field);
        if (line.record == 0) {
            // A district's total has no record number or code, so those cells stay empty and a
            // fixed text stands in the name column.
            take({QString(), line.district, district_total, QString(), label, line.problem});
            return;
        }
        // Record numbers start at 1, so record 1 is entry 0; the district case must have returned
        // before this, or 0 would index out of range.
        const bureau::NamedRecord& named = results.records[std::size_t(line.record - 1)];
        take({QString::number(line.record), named.district, named.name, named.code, label,
              line.problem});
    });
}

ResultTable check_result_table(const CheckResults& results) {
    ResultTable table = check_table_head();
    table.rows.reserve(results.findings.size());
    for_each_check_row(results, [&table](const QStringList& row) { table.rows.push_back(row); });
    return table;
}

// Hands the rows over one at a time as they are made, instead of first collecting them as
// check_result_table does.
bool write_check_table(const QString& path, ResultFormat format, const CheckResults& results) {
    return write_result_rows(path, format, check_table_head(),
                             [&results](const auto& take) { for_each_check_row(results, take); });
}

}  // namespace inspection::analysis
