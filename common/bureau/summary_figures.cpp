/*
 * Sums up a record file in one pass and compares two such sums. Each record added goes into the
 * district totals, the record counts per statistics row and the list of names.
 * read_summary_figures feeds the records in straight from the engine; compare_years then sets the
 * totals of two years side by side and matches their names by duplicate key. The names must
 * therefore still be held when the years are compared.
 */
#include "common/bureau/summary_figures.h"

#include <algorithm>
#include <cmath>

#include "common/record/value_lists.h"
#include "common/recordfile/chosen_fields.h"
#include "common/text/lenient_number.h"

namespace inspection::bureau {

// Keeps the address of program, which must outlive the figures and their copies. Both count lists
// have one entry per statistics name, so the figures of any two years have the same rows.
SummaryFigures::SummaryFigures(const BureauProgram& program)
    : program_(&program),
      totals_(program.kind),
      records_(statistics::statistics_names().size()),
      undecided_(statistics::statistics_names().size()) {}

void SummaryFigures::add(const QStringList& record) {
    add([&record](int n) { return record.value(n - 1); },
        [&record](int n) { return lenient_number(record.value(n - 1)); });
}

void SummaryFigures::add(const FieldText& field, const FieldNumber& number) {
    const RecordKind& kind = program_->kind;
    NamedRecord named = named_record(kind, field);
    // Swaps the text for the shared one before the name is stored, so that thousands of records of
    // one district do not each hold their own copy.
    named.district = districts_.shared(named.district);
    totals_.add(named.district, number);
    const bool decided = chosen_item(kind.verdicts, field).has_value();
    const auto count = [&](std::size_t row) {
        ++records_[row];
        if (!decided) ++undecided_[row];
    };
    // Row 0 is the whole city and counts every record. A district without a row of its own counts
    // there only, so the district rows may add up to less than row 0.
    count(0);
    if (const std::optional<qsizetype> row = statistics::district_row(named.district)) {
        count(static_cast<std::size_t>(*row));
    }
    named_.push_back(std::move(named));
}

long long SummaryFigures::total(std::size_t row, int field) const {
    return std::llround(totals_.total(row, field));
}

std::optional<SummaryFigures> read_summary_figures(RecordEngine& engine,
                                                   const BureauProgram& program) {
    const RecordKind& kind = program.kind;
    // Only what the figures count and the names are read, no text of the other fields.
    std::vector<int> fields{kind.district, kind.name, kind.duplicate_key};
    if (kind.code) fields.push_back(*kind.code);
    for (const FieldRange range : {kind.totalled, kind.verdicts}) {
        for (int n = range.first; n <= range.last; ++n) fields.push_back(n);
    }
    // The callbacks below may ask only for fields collected here; a figure that needs another
    // field must add it to the list first.
    const ChosenFields chosen(std::move(fields), kind.field_count);
    SummaryFigures figures(program);
    const bool read = engine.for_each_record_fields(chosen.numbers(), [&](FieldViews record) {
        figures.add([&](int n) { return chosen.text(record, n); },
                    [&](int n) { return lenient_number(chosen.view(record, n)); });
    });
    // A failure midway drops what was added so far, so partial sums never pass for a whole year.
    if (!read) return std::nullopt;
    return figures;
}

Change change_between(long long now, long long then) {
    Change change{.now = now, .then = then, .difference = now - then, .per_cent = std::nullopt};
    // From 80 to 120 is a difference of 40 and 50 per cent; from 80 to 60 it is -20 and -25. From
    // 0 there is no percentage, only the difference.
    if (then != 0) {
        change.per_cent =
            100.0 * static_cast<double>(change.difference) / static_cast<double>(then);
    }
    return change;
}

YearComparison compare_years(const SummaryFigures& now, const SummaryFigures& then) {
    const FieldRange totalled = now.program().kind.totalled;
    YearComparison comparison;
    for (std::size_t row = 0; row < now.rows(); ++row) {
        std::vector<Change>& changes = comparison.changes.emplace_back();
        for (int n = totalled.first; n <= totalled.last; ++n) {
            changes.push_back(change_between(now.total(row, n), then.total(row, n)));
        }
    }
    // The earlier year lists whom to expect, as a roster does for an intake.
    Completeness completeness = roster_differences(then.named(), now.named());
    comparison.appeared = std::move(completeness.added);
    comparison.disappeared = std::move(completeness.not_reported);
    for (std::vector<NamedRecord>* records : {&comparison.appeared, &comparison.disappeared}) {
        // Must be stable: records of one district compare equal, and only a stable sort keeps them
        // in the order of their file.
        std::stable_sort(records->begin(), records->end(),
                         [](const NamedRecord& a, const NamedRecord& b) {
                             return FormDistrictOrder()(a.district, b.district);
                         });
    }
    return comparison;
}

}  // namespace inspection::bureau
