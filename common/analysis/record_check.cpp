#include "common/analysis/record_check.h"

#include <QHash>

#include <map>

namespace inspection::analysis {

std::optional<CheckResults> check_records(RecordEngine& engine, const RecordKind& kind) {
    CheckResults results{.kind = kind, .records = {}, .findings = {}};
    const bool read = engine.for_each_record([&](const QStringList& fields) {
        results.records.push_back(bureau::named_record(kind, fields));
        const int record = static_cast<int>(results.records.size());
        for (const RecordProblem& problem :
             record_problems(kind, [&fields](int n) { return fields.value(n - 1); })) {
            results.findings.push_back({.record = record, .problem = problem});
        }
    });
    if (!read) return std::nullopt;
    return results;
}

int records_with_findings(const CheckResults& results) {
    // Findings come record by record: a record with problems starts where the record changes.
    int records = 0;
    int last_record = 0;
    for (const CheckFinding& finding : results.findings) {
        if (finding.record != last_record) ++records;
        last_record = finding.record;
    }
    return records;
}

QString check_count_text(const CheckResults& results) {
    if (results.records.empty()) return QStringLiteral("汇总数据文件中没有记录，没有可检查的。");
    return QStringLiteral("检查了 %1 条记录：%2 条有问题，共 %3 处。")
        .arg(results.records.size())
        .arg(records_with_findings(results))
        .arg(results.findings.size());
}

ResultTable check_result_table(const CheckResults& results) {
    ResultTable table{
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
        if (label.isEmpty()) label = field_label(results.kind, finding.problem.field);
        QString& problem = problems[finding.problem.problem];
        if (problem.isEmpty()) problem = QString::fromUtf8(finding.problem.problem);
        table.rows.push_back({QString::number(finding.record), named.district, named.name,
                              named.code, label, problem});
    }
    return table;
}

}  // namespace inspection::analysis
