#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "common/record/record_kind.h"
#include "common/recordfile/record_engine.h"

namespace inspection::bureau {

// What names a record in a list: its district, name, code (empty where the program has none)
// and duplicate key.
struct NamedRecord {
    QString district;
    QString name;
    QString code;
    QString key;
};

NamedRecord named_record(const RecordKind& kind, const QStringList& fields);
// The same from the record's fields by number.
NamedRecord named_record(const RecordKind& kind, const FieldText& field);

// A district as a list shows it: "（空）" for a record without one.
QString shown_district(const QString& district);

// The names of every record of the current file, in order, holding one record at a time and each
// district text once; nothing when a record cannot be read.
std::optional<std::vector<NamedRecord>> read_named_records(RecordEngine& engine,
                                                           const RecordKind& kind);

// How a district stands against the roster. The roster's kindergartens count under the district
// the roster gives them, each key once, so that in_roster = reported + not_reported in every
// district, however a record's district changed since; those added count under the summary's.
struct DistrictCount {
    QString district;
    int in_roster = 0;     // the roster's records, each key once
    int reported = 0;      // of them, those the summary holds
    int not_reported = 0;  // of them, those it does not
    int added = 0;         // the summary's records not in the roster, each key once
    int in_summary = 0;    // every record of the summary
};

// Who was expected and who reported: the roster is the list of those expected (a year archive
// or a file given), compared by duplicate key.
struct Completeness {
    std::vector<NamedRecord> not_reported;  // in the roster, not in the summary: roster order
    std::vector<NamedRecord> added;         // in the summary, not in the roster: summary order
    // The form's districts in their order, then any other district text in name order.
    std::vector<DistrictCount> districts;
};

// Each key is listed once, however often it stands in a file.
Completeness compare_with_roster(const std::vector<NamedRecord>& roster,
                                 const std::vector<NamedRecord>& summary);
// The same without the districts' counts, which a comparison of two years does not show.
Completeness roster_differences(const std::vector<NamedRecord>& roster,
                                const std::vector<NamedRecord>& summary);

// The districts' counts added up: the whole city.
DistrictCount city_count(const Completeness& completeness);

}  // namespace inspection::bureau
