/*
 * Compares the records expected with those that reported. Records are first reduced to NamedRecord
 * values, either singly or in one pass over the engine's current file. The comparison then takes
 * the difference of the two lists by duplicate key in both directions, and separately counts
 * records per district. It works on the lists in memory and touches no file.
 */
#include "common/bureau/roster_completeness.h"

#include <QSet>

#include <map>

#include "common/record/value_lists.h"

namespace inspection::bureau {
namespace {

// Repeated keys collapse into one entry, and records without a key all share the empty one, so
// they count as the same record in the comparison.
QSet<QString> keys_of(const std::vector<NamedRecord>& records) {
    QSet<QString> keys;
    for (const NamedRecord& record : records) keys.insert(record.key);
    return keys;
}

// The records whose key is not among keys, each key once.
std::vector<NamedRecord> missing_from(const std::vector<NamedRecord>& records,
                                      const QSet<QString>& keys) {
    std::vector<NamedRecord> missing;
    QSet<QString> listed;
    for (const NamedRecord& record : records) {
        // The second test drops repeats within records itself: keys A, B, B, C against a set
        // holding A give B, C, with the first B kept.
        if (keys.contains(record.key) || listed.contains(record.key)) continue;
        listed.insert(record.key);
        missing.push_back(record);
    }
    return missing;
}

// Counts records, not distinct keys: a key standing twice in the roster adds 2 to in_roster,
// though it can appear only once in not_reported. The totals and the lists therefore need not
// agree.
std::vector<DistrictCount> count_districts(const std::vector<NamedRecord>& roster,
                                           const std::vector<NamedRecord>& summary) {
    std::map<QString, DistrictCount, FormDistrictOrder> counts;
    // Indexing creates a district at zero on first sight, so one found in only one of the lists
    // still gets a row, with 0 for the other.
    for (const NamedRecord& record : summary) ++counts[record.district].in_summary;
    for (const NamedRecord& record : roster) ++counts[record.district].in_roster;
    std::vector<DistrictCount> districts;
    for (auto& [district, count] : counts) {
        districts.push_back(count);
        // The counting leaves this member empty; the name exists only as the map key until it is
        // copied here.
        districts.back().district = district;
    }
    return districts;
}

}  // namespace

// Positions in RecordKind start at 1 and list indexes at 0, hence the subtraction.
// QStringList::value yields an empty string for an index outside the list, so a short record gives
// empty members.
NamedRecord named_record(const RecordKind& kind, const QStringList& fields) {
    return {.district = fields.value(kind.district - 1),
            .name = fields.value(kind.name - 1),
            .code = kind.code ? fields.value(*kind.code - 1) : QString(),
            .key = fields.value(kind.duplicate_key - 1)};
}

QString shown_district(const QString& district) {
    return district.isEmpty() ? QStringLiteral("（空）") : district;
}

std::optional<std::vector<NamedRecord>> read_named_records(RecordEngine& engine,
                                                           const RecordKind& kind) {
    std::vector<NamedRecord> records;
    if (!engine.for_each_record(
            [&](const QStringList& fields) { records.push_back(named_record(kind, fields)); })) {
        // Names gathered before the failing record are dropped, so that a partial list is not
        // mistaken for a complete one.
        return std::nullopt;
    }
    return records;
}

Completeness compare_with_roster(const std::vector<NamedRecord>& roster,
                                 const std::vector<NamedRecord>& summary) {
    return {.not_reported = missing_from(roster, keys_of(summary)),
            .added = missing_from(summary, keys_of(roster)),
            .districts = count_districts(roster, summary)};
}

}  // namespace inspection::bureau
