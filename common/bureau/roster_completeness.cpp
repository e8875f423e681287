#include "common/bureau/roster_completeness.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <map>

#include "common/record/value_lists.h"
#include "common/text/held_text.h"
#include "common/text/shared_texts.h"

namespace inspection::bureau {
namespace {

QSet<QString> keys_of(const std::vector<NamedRecord>& records) {
    QSet<QString> keys;
    keys.reserve(qsizetype(records.size()));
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

std::vector<DistrictCount> count_districts(const std::vector<NamedRecord>& roster,
                                           const std::vector<NamedRecord>& summary,
                                           const QSet<QString>& roster_keys,
                                           const QSet<QString>& summary_keys) {
    // Counted by hash, then put in the form's order: a summary has tens of thousands of records
    // and a few districts.
    QHash<QString, DistrictCount> counts;
    QSet<QString> counted;
    for (const NamedRecord& record : roster) {
        if (counted.contains(record.key)) continue;
        counted.insert(record.key);
        DistrictCount& count = counts[record.district];
        ++count.in_roster;
        ++(summary_keys.contains(record.key) ? count.reported : count.not_reported);
    }
    counted.clear();
    for (const NamedRecord& record : summary) {
        DistrictCount& count = counts[record.district];
        ++count.in_summary;
        if (roster_keys.contains(record.key) || counted.contains(record.key)) continue;
        counted.insert(record.key);
        ++count.added;
    }
    std::map<QString, DistrictCount, FormDistrictOrder> ordered;
    for (auto at = counts.cbegin(); at != counts.cend(); ++at) ordered[at.key()] = at.value();
    std::vector<DistrictCount> districts;
    for (auto& [district, count] : ordered) {
        districts.push_back(count);
        districts.back().district = district;
    }
    return districts;
}

}  // namespace

NamedRecord named_record(const RecordKind& kind, const QStringList& fields) {
    return named_record(kind, [&fields](int n) { return fields.value(n - 1); });
}

NamedRecord named_record(const RecordKind& kind, const FieldText& field) {
    // Lists of names are held while a window shows them: each text as small as it can be.
    QString name = held_text(field(kind.name));
    QString code = kind.code ? held_text(field(*kind.code)) : QString();
    // The key is the name or the code: the same text, shared rather than made twice.
    QString key = kind.duplicate_key == kind.name ? name
                  : kind.code && kind.duplicate_key == *kind.code
                      ? code
                      : held_text(field(kind.duplicate_key));
    return {.district = held_text(field(kind.district)),
            .name = std::move(name),
            .code = std::move(code),
            .key = std::move(key)};
}

QString shown_district(const QString& district) {
    return district.isEmpty() ? QStringLiteral("（空）") : district;
}

std::optional<std::vector<NamedRecord>> read_named_records(RecordEngine& engine,
                                                           const RecordKind& kind) {
    // Only the fields named: a summary of tens of thousands of records is read back after every
    // intake, and a record's other fields would cost a text each.
    std::vector<int> fields = {kind.district, kind.name, kind.duplicate_key};
    if (kind.code) fields.push_back(*kind.code);
    std::vector<NamedRecord> records;
    records.reserve(static_cast<size_t>(std::max(engine.record_count(), 0)));
    SharedTexts districts;
    const bool read = engine.for_each_record_fields(fields, [&](FieldViews views) {
        NamedRecord& record = records.emplace_back();
        record.district = districts.shared(views[0].toString());
        record.name = held_text(views[1].toString());
        // The key is the name or the code: one text for both.
        record.key = kind.duplicate_key == kind.name ? record.name : held_text(views[2].toString());
        if (kind.code) {
            record.code =
                *kind.code == kind.duplicate_key ? record.key : held_text(views[3].toString());
        }
    });
    if (!read) return std::nullopt;
    return records;
}

Completeness compare_with_roster(const std::vector<NamedRecord>& roster,
                                 const std::vector<NamedRecord>& summary) {
    const QSet<QString> roster_keys = keys_of(roster);
    const QSet<QString> summary_keys = keys_of(summary);
    return {.not_reported = missing_from(roster, summary_keys),
            .added = missing_from(summary, roster_keys),
            .districts = count_districts(roster, summary, roster_keys, summary_keys)};
}

Completeness roster_differences(const std::vector<NamedRecord>& roster,
                                const std::vector<NamedRecord>& summary) {
    return {.not_reported = missing_from(roster, keys_of(summary)),
            .added = missing_from(summary, keys_of(roster)),
            .districts = {}};
}

DistrictCount city_count(const Completeness& completeness) {
    DistrictCount city;
    city.district = whole_city();
    for (const DistrictCount& district : completeness.districts) {
        city.in_roster += district.in_roster;
        city.reported += district.reported;
        city.not_reported += district.not_reported;
        city.added += district.added;
        city.in_summary += district.in_summary;
    }
    return city;
}

}  // namespace inspection::bureau
