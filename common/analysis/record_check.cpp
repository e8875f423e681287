#include "tools/bureautool/check_results.h"

#include <QHash>

#include <algorithm>
#include <map>

#include "common/record/value_lists.h"
#include "common/text/display_width.h"

namespace inspection::bureautool {
namespace {

QString district_text(const QString& district) {
    return district.isEmpty() ? QStringLiteral("（空）") : district;
}

}  // namespace

std::optional<CheckResults> check_records(RecordEngine& engine, const bureau::BureauRules& program,
                                          const RecordRules& rules) {
    CheckResults results{.rules = rules, .records = {}, .findings = {}};
    const bool read = engine.for_each_record([&](const QStringList& fields) {
        results.records.push_back(bureau::named_record(program, fields));
        const int record = static_cast<int>(results.records.size());
        for (const RecordProblem& problem :
             record_problems(rules, [&fields](int n) { return fields.value(n - 1); })) {
            results.findings.push_back({.record = record, .problem = problem});
        }
    });
    if (!read) return std::nullopt;
    return results;
}

ReportTable check_table(const CheckResults& results) {
    ReportTable table{
        .sheet_name = QStringLiteral("检查报告"),
        .columns = {QStringLiteral("序号"), QStringLiteral("区县"), QStringLiteral("名称"),
                    QStringLiteral("编码"), QStringLiteral("字段"), QStringLiteral("问题")},
        .widths = {6, 10, 30, 12, 24, 50},
        .rows = {},
        // 序号 is the record's place, a number; 编码 is a name that happens to be digits.
        .figures = {true}};
    // A summary may break a rule in every record: each label and text is made once.
    std::map<int, QString> labels;
    QHash<const char*, QString> problems;
    table.rows.reserve(results.findings.size());
    for (const CheckFinding& finding : results.findings) {
        const bureau::NamedRecord& named = results.records[finding.record - 1];
        QString& label = labels[finding.problem.field];
        if (label.isEmpty()) label = field_label(results.rules, finding.problem.field);
        QString& problem = problems[finding.problem.problem];
        if (problem.isEmpty()) problem = QString::fromUtf8(finding.problem.problem);
        table.rows.push_back({QString::number(finding.record), named.district, named.name,
                              named.code, label, problem});
    }
    return table;
}

QString check_text(const CheckResults& results) {
    const int records = static_cast<int>(results.records.size());
    if (records == 0) return QStringLiteral("汇总数据文件中没有记录，没有可检查的。\n");

    // A rule is told by its problem's text, which the rules hold once, and its field.
    std::map<std::pair<const char*, int>, int> per_rule;
    // Findings come record by record: a record with problems starts where the record changes.
    int records_found = 0;
    int last_record = 0;
    std::map<QString, int> found_in_district;
    for (const CheckFinding& finding : results.findings) {
        ++per_rule[{finding.problem.problem, finding.problem.field}];
        if (finding.record != last_record) {
            last_record = finding.record;
            ++records_found;
            ++found_in_district[results.records[finding.record - 1].district];
        }
    }
    QString text = QStringLiteral("检查了 %1 条记录：%2 条有问题，共 %3 处。\n")
                       .arg(records)
                       .arg(records_found)
                       .arg(results.findings.size());
    if (results.findings.empty()) return text;

    // The rules in the order of their tables, each line's field label padded to the widest.
    std::vector<std::pair<QString, QString>> rules;  // label, problem
    std::vector<int> counts;
    int label_width = 0;
    for (const RecordProblem& rule : every_problem(results.rules)) {
        const auto found = per_rule.find({rule.problem, rule.field});
        if (found == per_rule.end()) continue;
        rules.emplace_back(field_label(results.rules, rule.field), QString::fromUtf8(rule.problem));
        counts.push_back(found->second);
        label_width = std::max(label_width, display_width(rules.back().first));
        per_rule.erase(found);
    }
    text += QStringLiteral("\n各项问题（处）：\n");
    for (std::size_t n = 0; n < rules.size(); ++n) {
        text += QStringLiteral("  %1  %2  %3\n")
                    .arg(counts[n], 6)
                    .arg(padded_to(rules[n].first, label_width), rules[n].second);
    }

    std::map<QString, int, FormDistrictOrder> in_district;
    for (const bureau::NamedRecord& record : results.records) ++in_district[record.district];
    int district_width = 0;
    int found_width = 0;
    for (const auto& [district, count] : in_district) {
        district_width = std::max(district_width, display_width(district_text(district)));
        found_width = std::max(
            found_width, static_cast<int>(QString::number(found_in_district[district]).size()));
    }
    text += QStringLiteral("\n各区县（有问题的记录／记录）：\n");
    for (const auto& [district, count] : in_district) {
        text += QStringLiteral("  %1  %2／%3\n")
                    .arg(padded_to(district_text(district), district_width))
                    .arg(found_in_district[district], found_width)
                    .arg(count);
    }
    return text;
}

}  // namespace inspection::bureautool
