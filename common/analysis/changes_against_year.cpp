/*
 * Compares a summary with an earlier year's file at two levels: record by record through the
 * duplicate key, and district by district through summed figures. The earlier file is first read
 * whole into memory, as a lookup of records plus totals per district. The current file is then
 * walked once, each record being checked against that lookup while its figures are added to this
 * year's totals. The totals are compared only after that walk is complete. Both passes must use
 * the same kind, since its bounds decide which figures each district holds.
 */
#include "common/analysis/changes_against_year.h"

#include <QLocale>
#include <cmath>

#include "common/text/lenient_number.h"

namespace inspection::analysis {

namespace {

// The bounds a district's totals are compared by: those of totalled fields, so that fees (a
// price, not a count) are left out.
std::vector<ChangeBound> district_bounds(const RecordKind& kind) {
    std::vector<ChangeBound> bounds;
    for (const ChangeBound& bound : kind.rules.changes) {
        if (kind.totalled.contains(bound.field)) bounds.push_back(bound);
    }
    return bounds;
}

// Adds an entry for each bound even when the field is missing, so that a district, once seen,
// holds every figure that district_changes looks up with at(). Field numbers count from 1, list
// positions from 0.
void add_to_totals(DistrictTotals& totals, const RecordKind& kind,
                   const std::vector<ChangeBound>& bounds, const QStringList& fields) {
    std::map<int, double>& district = totals[fields.value(kind.district - 1).trimmed()];
    for (const ChangeBound& bound : bounds) {
        district[bound.field] += lenient_number(fields.value(bound.field - 1));
    }
}

// Rounds for display only: totals of 10.4 and 10.6 read "10" and "11", while the comparison uses
// the unrounded values.
QString total_text(double total) { return QLocale::c().toString(total, 'f', 0); }

std::vector<DistrictChange> district_changes(const RecordKind& kind, const DistrictTotals& now,
                                             const DistrictTotals& then) {
    std::vector<DistrictChange> changes;
    const std::vector<ChangeBound> bounds = district_bounds(kind);
    for (const auto& [district, figures] : now) {
        const auto earlier = then.find(district);
        // A district without earlier records has nothing to be measured against; one found only in
        // the earlier year is not visited at all.
        if (earlier == then.end()) continue;
        for (const ChangeBound& bound : bounds) {
            const double is = figures.at(bound.field);
            const double was = earlier->second.at(bound.field);
            // The zero test must come first, as it guards the division. A total going from 200 to
            // 260 gives 60 / 200 = 0.3, which is held against the relative bound.
            if (was == 0 || !above(std::fabs(is - was) / was, bound.relative)) continue;
            const QString a = total_text(was);
            const QString b = total_text(is);
            changes.push_back(
                {district, {bound.field, a, b, change_text(kind, bound.field, a, b)}});
        }
    }
    return changes;
}

}  // namespace

EarlierYearRead read_earlier_year(const ProgramLayout& layout, const RecordKind& kind,
                                  const QString& path) {
    RecordEngine engine;
    EarlierYearRead read;
    read.error = layout.open_from_outside(engine, path);
    if (read.error != OpenError::none) return read;
    EarlierYear year{.path = path, .records = {}, .districts = {}};
    const std::vector<ChangeBound> bounds = district_bounds(kind);
    const bool complete = engine.for_each_record([&](const QStringList& fields) {
        add_to_totals(year.districts, kind, bounds, fields);
        const QString key = fields.value(kind.duplicate_key - 1);
        // QHash::insert would replace an existing entry, so the test keeps the first record of a
        // key. Later duplicates still count in the district totals above.
        if (!year.records.contains(key)) year.records.insert(key, fields);
    });
    // Closed before the result is looked at, so that a failed read leaves no file open either.
    engine.close_all_record_files();
    if (!complete) {
        read.error = OpenError::unreadable;
        return read;
    }
    read.year = std::move(year);
    return read;
}

std::optional<ChangesAgainstYear> changes_against_year(RecordEngine& engine, const RecordKind& kind,
                                                       const EarlierYear& earlier) {
    ChangesAgainstYear found;
    DistrictTotals now;
    const std::vector<ChangeBound> bounds = district_bounds(kind);
    int record = 0;
    const bool complete = engine.for_each_record([&](const QStringList& fields) {
        ++record;
        // Comes before the lookup, whose early return would otherwise keep records without a
        // counterpart out of the district totals.
        add_to_totals(now, kind, bounds, fields);
        const auto counterpart = earlier.records.constFind(fields.value(kind.duplicate_key - 1));
        if (counterpart == earlier.records.constEnd()) {
            found.records.push_back({.record = record, .no_counterpart = true, .changes = {}});
            return;
        }
        const QStringList& then = *counterpart;
        std::vector<YearChange> changes = year_changes(
            kind, [&fields](int n) { return fields.value(n - 1); },
            [&then](int n) { return then.value(n - 1); });
        if (!changes.empty()) {
            found.records.push_back(
                {.record = record, .no_counterpart = false, .changes = std::move(changes)});
        }
    });
    // Totals of a partly read file would show false drops, so the records found so far are
    // discarded too.
    if (!complete) return std::nullopt;
    found.districts = district_changes(kind, now, earlier.districts);
    return found;
}

}  // namespace inspection::analysis
