/*
 * Reads the summary, checks it and turns the findings into a listing whose rows hold numbers
 * instead of texts. read_check opens the record file, runs the check, closes the file and, unless
 * stopped, passes the results to list_check. There the check's lines and its result table are
 * walked side by side, and each cell becomes an index into its column's distinct texts, so a text
 * repeated over many rows is kept once. Order and widths are worked out per column after the last
 * row.
 */
#include "common/ui/season/check_listing.h"

#include <QHash>
#include <algorithm>
#include <set>

#include "common/analysis/year_check.h"
#include "common/bureau/summary_failure.h"
#include "common/record/value_lists.h"
#include "common/text/chinese_order.h"
#include "common/text/display_width.h"

namespace inspection::ui {

namespace {

// A column's distinct texts, collected as its rows arrive.
class TextCollector {
public:
    // The number of text among the column's texts.
    int add(const QString& text) {
        // Numbers follow first arrival: adding A, B, A returns 0, 1, 0 and keeps two texts.
        if (const auto found = numbers_.constFind(text); found != numbers_.cend()) return *found;
        const int number = int(texts_.size());
        numbers_.insert(text, number);
        texts_.push_back(text);
        return number;
    }
    ListedTexts finish() {
        // Moves the texts out, so it is called once, after the last add. The texts stay in arrival
        // order because findings already hold their indexes; the Chinese order is kept apart in
        // places.
        ListedTexts listed{.texts = std::move(texts_), .places = {}, .widest = -1};
        listed.places =
            places_in_chinese_order(QStringList(listed.texts.begin(), listed.texts.end()));
        listed.widest = widest_index(int(listed.texts.size()), [&](int text) {
            return display_width(listed.texts[std::size_t(text)]);
        });
        return listed;
    }

private:
    QHash<QString, int> numbers_;
    std::vector<QString> texts_;
};

// The rules found, once each, in the order of the kind's rules, the comparison with last year
// last. A rule of the kind is what the officer reads in the column 问题: each has a sentence of
// its own.
std::vector<QString> rules_found(const analysis::CheckResults& results,
                                 const std::vector<analysis::CheckLine>& lines) {
    // Holds addresses, not characters: a rule counts as found only when a finding points to the
    // same string the kind's rule does.
    std::set<const char*> found;
    for (const analysis::CheckFinding& finding : results.findings) {
        found.insert(finding.problem.problem);
    }
    std::vector<QString> rules;
    for (const RecordProblem& rule : every_problem(results.kind)) {
        if (!found.contains(rule.problem)) continue;
        const QString problem = QString::fromUtf8(rule.problem);
        // Compared as text this time, so two rules with the same sentence give one entry.
        if (std::find(rules.begin(), rules.end(), problem) == rules.end()) {
            rules.push_back(problem);
        }
    }
    const QString comparison = QString::fromUtf8(analysis::year_comparison_rule);
    if (std::any_of(lines.begin(), lines.end(),
                    [&](const analysis::CheckLine& line) { return line.rule == comparison; })) {
        rules.push_back(comparison);
    }
    return rules;
}

QString count_text(const analysis::CheckResults& results) {
    // The sentence for no problems needs at least one record checked; with no records at all the
    // analysis words the count itself.
    const QString count =
        !results.records.empty() && analysis::problem_count(results) == 0
            ? QStringLiteral("检查了 %1 条记录，未发现问题。").arg(results.records.size())
            : analysis::check_count_text(results);
    return count + analysis::comparison_count_text(results);
}

}  // namespace

CheckListing list_check(const analysis::CheckResults& results) {
    const std::vector<analysis::CheckLine> lines = analysis::check_lines(results);
    analysis::ResultTable table = analysis::check_result_table(results);
    CheckListing listing;
    listing.rules = rules_found(results, lines);
    QHash<QString, int> rule_numbers;
    for (std::size_t rule = 0; rule < listing.rules.size(); ++rule) {
        rule_numbers.insert(listing.rules[rule], int(rule));
    }
    std::array<TextCollector, listed_columns> columns;
    listing.findings.reserve(lines.size());
    // Row n of the table must belong to line n: both are made from the same results, and the table
    // is indexed by the number of lines.
    for (std::size_t row = 0; row < lines.size(); ++row) {
        const analysis::CheckLine& line = lines[row];
        // A rule number of -1 marks a line whose rule is not among listing.rules.
        ListedFinding finding{.record = line.record,
                              .field = line.field,
                              .texts = {},
                              .rule = rule_numbers.value(line.rule, -1)};
        // The table's own row goes as soon as its texts are kept: only one copy of the rows lives.
        const QStringList cells = std::exchange(table.rows[row], {});
        for (std::size_t column = 0; column < columns.size(); ++column) {
            // The table's first cell is skipped: listed column 0 takes cell 1, column 1 takes cell
            // 2, so a row needs one cell more than there are listed columns.
            finding.texts[column] = columns[column].add(cells.at(qsizetype(column) + 1));
        }
        listing.findings.push_back(finding);
    }
    for (std::size_t column = 0; column < columns.size(); ++column) {
        listing.columns[column] = columns[column].finish();
    }
    // Only districts that have a finding appear here, put in the form's order by the set.
    const std::vector<QString>& districts = listing.columns[0].texts;
    const std::set<QString, FormDistrictOrder> ordered(districts.begin(), districts.end());
    listing.districts.assign(ordered.begin(), ordered.end());
    listing.count_text = count_text(results);
    return listing;
}

// A failure comes back with an empty listing. The flag is asked once, between the check and the
// listing, so a stop during the check takes effect when the check ends.
CheckRead read_check(const ProgramLayout& layout, const RecordKind& kind, std::optional<int> year,
                     const StopFlag& stop) {
    const QString path = layout.base_record_file();
    RecordEngine engine;
    if (const OpenError error = layout.open(engine, path); error != OpenError::none) {
        return {.failure = bureau::summary_unopened_text(path, error), .listing = {}};
    }
    analysis::YearCheck checked =
        analysis::check_with_year(engine, layout, kind, year.has_value(), year);
    // Closed before the results are looked at, so that neither the failure return nor the building
    // of the listing holds the files open.
    engine.close_all_record_files();
    if (!checked.results) return {.failure = bureau::summary_unread_text(path), .listing = {}};
    // An archive without an earlier year does not fail the reading: its error is copied before the
    // archive is dropped and later follows the count.
    QString archive_error;
    if (checked.archive) {
        if (!checked.archive->earlier)
            archive_error = checked.archive->error + QStringLiteral("。");
        // The earlier year's records are compared: they need not wait for the listing.
        checked.archive.reset();
    }
    // An empty result is enough here, as arrive turns away a reading whose flag was stopped.
    if (stop.stopped()) return {};
    CheckRead read{.failure = std::nullopt, .listing = list_check(*checked.results)};
    read.listing.count_text += archive_error;
    return read;
}

}  // namespace inspection::ui
