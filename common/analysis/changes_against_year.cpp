/*
 * Compares a summary with an earlier year's file, record by record and district by district.
 * read_earlier_year streams the older file once, packing each key's figures and summing district
 * totals. changes_against_year then streams the current file, looks up each record by key, sums
 * the same totals and compares districts only after the last record. Both passes must be given the
 * same kind, because figures are found again by their position among its change bounds.
 */
#include "common/analysis/changes_against_year.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

#include "common/recordfile/chosen_fields.h"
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

// The fields a comparison reads of each record: its key, its district and the change bounds'.
ChosenFields compared_fields(const RecordKind& kind) {
    std::vector<int> fields{kind.duplicate_key, kind.district};
    for (const ChangeBound& bound : kind.rules.changes) fields.push_back(bound.field);
    return ChosenFields(std::move(fields), kind.field_count);
}

void add_to_totals(DistrictTotals& totals, const RecordKind& kind,
                   const std::vector<ChangeBound>& bounds, const ChosenFields& chosen,
                   FieldViews fields) {
    // Trimming lets padded spellings of a district share one total.
    std::map<int, double>& district = totals[chosen.text(fields, kind.district).trimmed()];
    for (const ChangeBound& bound : bounds) {
        // The sum creates the entry even for a zero figure, so each district holds every bound's
        // field and district_changes can use at().
        district[bound.field] += lenient_number(chosen.view(fields, bound.field));
    }
}

// The C locale keeps the text free of group separators, and 'f' with no decimals avoids exponents.
QString total_text(double total) { return QLocale::c().toString(total, 'f', 0); }

std::vector<DistrictChange> district_changes(const RecordKind& kind, const DistrictTotals& now,
                                             const DistrictTotals& then) {
    std::vector<DistrictChange> changes;
    const std::vector<ChangeBound> bounds = district_bounds(kind);
    for (const auto& [district, figures] : now) {
        const auto earlier = then.find(district);
        // A district without an earlier total has nothing to be measured against; one found only
        // in the earlier year is never visited.
        if (earlier == then.end()) continue;
        for (const ChangeBound& bound : bounds) {
            const double is = figures.at(bound.field);
            const double was = earlier->second.at(bound.field);
            // Zero is tested first because it is the divisor. With 200 then and 260 now, 60 / 200
            // = 0.3 is held against the bound.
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

void EarlierRecords::add(const QString& key, std::span<const QUtf8StringView> figures) {
    // Returning before anything is appended keeps the first record of a key and the places in
    // step.
    if (places_.contains(key)) return;
    figures_ = figures.size();
    // Must run before the figures are appended: with 3 figures per record and 6 ends stored, the
    // new place is 2. The max avoids dividing by zero when the kind has no change bounds.
    places_.insert(key, ends_.size() / std::max<std::size_t>(figures_, 1));
    for (const QUtf8StringView figure : figures) {
        bytes_.append(figure.data(), std::size_t(figure.size()));
        ends_.push_back(bytes_.size());
    }
}

std::optional<std::size_t> EarlierRecords::find(const QString& key) const {
    const auto found = places_.constFind(key);
    if (found == places_.constEnd()) return std::nullopt;
    return *found;
}

QUtf8StringView EarlierRecords::figure(std::size_t place, std::size_t n) const {
    const std::size_t at = place * figures_ + n;
    // Without the check on n, a figure number too high would read into the next record's figures.
    if (n >= figures_ || at >= ends_.size()) return {};
    // A figure begins where the one before it ends: place 2, figure 1 of 3 is entry 7, running
    // from ends_[6] to ends_[7].
    const std::size_t begin = at == 0 ? 0 : ends_[at - 1];
    // The view points into bytes_, so a later add may invalidate it.
    return QUtf8StringView(bytes_.data() + begin, qsizetype(ends_[at] - begin));
}

EarlierYearRead read_earlier_year(const ProgramLayout& layout, const RecordKind& kind,
                                  const QString& path) {
    RecordEngine engine;
    EarlierYearRead read;
    read.error = layout.open_from_outside(engine, path);
    if (read.error != OpenError::none) return read;
    EarlierYear year{.path = path, .records = {}, .districts = {}};
    const std::vector<ChangeBound> bounds = district_bounds(kind);
    const ChosenFields chosen = compared_fields(kind);
    std::vector<QUtf8StringView> figures(kind.rules.changes.size());
    const bool complete = engine.for_each_record_fields(chosen.numbers(), [&](FieldViews fields) {
        // Totals take in every record, including repeats of a key that EarlierRecords skips.
        add_to_totals(year.districts, kind, bounds, chosen, fields);
        for (std::size_t n = 0; n < figures.size(); ++n) {
            figures[n] = chosen.view(fields, kind.rules.changes[n].field);
        }
        year.records.add(chosen.text(fields, kind.duplicate_key), figures);
    });
    engine.close_all_record_files();
    if (!complete) {
        // A partial year is not handed out, since its totals would be too low.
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
    const ChosenFields chosen = compared_fields(kind);
    // By field number, the place of its figure among an earlier record's.
    std::vector<std::size_t> figure_of(std::size_t(kind.field_count) + 1);
    for (std::size_t n = 0; n < kind.rules.changes.size(); ++n) {
        figure_of[std::size_t(kind.rules.changes[n].field)] = n;
    }
    int record = 0;
    const bool complete = engine.for_each_record_fields(chosen.numbers(), [&](FieldViews fields) {
        ++record;
        // Added before the lookup, so that records without a counterpart still count in their
        // district.
        add_to_totals(now, kind, bounds, chosen, fields);
        const std::optional<std::size_t> counterpart =
            earlier.records.find(chosen.text(fields, kind.duplicate_key));
        if (!counterpart) {
            found.records.push_back({.record = record, .no_counterpart = true, .changes = {}});
            // Ends only this record's callback; the pass goes on.
            return;
        }
        std::vector<YearChange> changes = year_changes(
            kind, FieldUtf8([&](int n) { return chosen.view(fields, n); }), FieldUtf8([&](int n) {
                return earlier.records.figure(*counterpart, figure_of[std::size_t(n)]);
            }));
        if (!changes.empty()) {
            found.records.push_back(
                {.record = record, .no_counterpart = false, .changes = std::move(changes)});
        }
    });
    if (!complete) return std::nullopt;
    found.districts = district_changes(kind, now, earlier.districts);
    return found;
}

}  // namespace inspection::analysis
