/*
 * Builds the text that check prints: the counts, then findings per rule, then records per
 * district. check_text tallies the findings into two maps and hands them to helpers that each lay
 * out one block. The helpers that align columns go over their data twice, first for the widest
 * entry and then to print, and measure labels by display width because a Chinese character fills
 * two console columns. Without problems only the counts are printed.
 */
#include "tools/bureautool/check_console.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "common/record/value_lists.h"
#include "common/text/display_width.h"

namespace inspection::bureautool {
namespace {

using analysis::CheckFinding;
using analysis::CheckResults;

// Used both for measuring and for printing, so that the column width also fits the text shown for
// an empty district.
QString district_text(const QString& district) {
    return district.isEmpty() ? QStringLiteral("（空）") : district;
}

// A rule is told by its problem's text, which the rules hold once, and its field.
using RuleCounts = std::map<std::pair<const char*, int>, int>;

// The findings per rule, in the order of the rules' tables, each line's field label padded to the
// widest.
QString rule_lines(const CheckResults& results, RuleCounts per_rule) {
    std::vector<std::pair<QString, QString>> rules;  // label, problem
    std::vector<int> counts;
    int label_width = 0;
    // The rules' table sets the order of the lines; per_rule itself is sorted by pointer value,
    // which has no meaning for a reader.
    for (const RecordProblem& rule : every_problem(results.kind)) {
        // The key compares the address of the problem text and not its characters, so a finding
        // matches only if it carries the very pointer the table holds.
        const auto found = per_rule.find({rule.problem, rule.field});
        if (found == per_rule.end()) continue;
        rules.emplace_back(field_label(results.kind, rule.field), QString::fromUtf8(rule.problem));
        counts.push_back(found->second);
        label_width = std::max(label_width, display_width(rules.back().first));
        // Should the table list the same text and field again, the rule is still printed once.
        // This is why the map is taken by value.
        per_rule.erase(found);
    }
    QString text = QStringLiteral("\n各项问题（处）：\n");
    for (std::size_t n = 0; n < rules.size(); ++n) {
        // The count is right-aligned in six columns. Label and problem go into one arg call, so a
        // percent sign with a digit in the label is not taken for a place marker.
        text += QStringLiteral("  %1  %2  %3\n")
                    .arg(counts[n], 6)
                    .arg(padded_to(rules[n].first, label_width), rules[n].second);
    }
    return text;
}

// The comparison's findings under their one rule, after the rules' own.
QString comparison_line(const CheckResults& results) {
    // problem_count includes the comparison's problems and findings does not, so the difference is
    // the comparison's share: 7 problems with 5 findings leave 2.
    const int added = analysis::problem_count(results) - static_cast<int>(results.findings.size());
    if (added == 0) return {};
    return QStringLiteral("  %1  %2\n")
        .arg(added, 6)
        .arg(QString::fromUtf8(analysis::year_comparison_rule));
}

// Per district in the form's order, the records with findings of all its records.
QString district_lines(const CheckResults& results, std::map<QString, int>& found_in_district) {
    std::map<QString, int, FormDistrictOrder> in_district;
    // Counts all records, so a district without findings gets a line too.
    for (const bureau::NamedRecord& record : results.records) ++in_district[record.district];
    int district_width = 0;
    int found_width = 0;
    for (const auto& [district, count] : in_district) {
        district_width = std::max(district_width, display_width(district_text(district)));
        // The subscript inserts 0 for a district that has no findings, which is why the map is
        // passed by non-const reference.
        found_width = std::max(
            found_width, static_cast<int>(QString::number(found_in_district[district]).size()));
    }
    QString text = QStringLiteral("\n各区县（有问题的记录／记录）：\n");
    for (const auto& [district, count] : in_district) {
        // With a widest count of two digits, 3 of 12 records prints as " 3／12". The total ends the
        // line and needs no padding.
        text += QStringLiteral("  %1  %2／%3\n")
                    .arg(padded_to(district_text(district), district_width))
                    .arg(found_in_district[district], found_width)
                    .arg(count);
    }
    return text;
}

}  // namespace

QString check_text(const CheckResults& results) {
    QString text = analysis::check_count_text(results) + QLatin1Char('\n');
    if (results.comparison) {
        text += analysis::comparison_count_text(results) +
                QStringLiteral("\n比较的存档：%1\n").arg(results.comparison->archive);
    }
    if (analysis::problem_count(results) == 0) return text;

    RuleCounts per_rule;
    for (const CheckFinding& finding : results.findings) {
        ++per_rule[{finding.problem.problem, finding.problem.field}];
    }
    std::map<QString, int> found_in_district;
    for (const int record : analysis::records_found(results)) {
        // Record numbers start at 1, so number 1 is records[0]; a 0 here would index out of range.
        ++found_in_district[results.records[std::size_t(record - 1)].district];
    }
    return text + rule_lines(results, std::move(per_rule)) + comparison_line(results) +
           district_lines(results, found_in_district);
}

}  // namespace inspection::bureautool
