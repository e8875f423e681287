#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/analysis/year_changes.h"
#include "common/record/program_layout.h"
#include "common/record/record_kind.h"
#include "common/recordfile/record_engine.h"

namespace inspection::analysis {

// The totals per district of the figures a district check compares: the kind's totalled fields
// that have a change bound.
using DistrictTotals = std::map<QString, std::map<int, double>>;

// An earlier year's records as a summary is compared with them: per duplicate key, the first
// record of the key, only the texts of the kind's change bounds' fields, kept as UTF-8 one after
// another, so that an archive of tens of thousands of records holds a few megabytes.
class EarlierRecords {
public:
    // Keeps the figures (one per change bound, in their order) of the record of key, unless a
    // record of the key was kept before.
    void add(const QString& key, std::span<const QUtf8StringView> figures);
    // The place of the record kept for key; nothing when there is none.
    std::optional<std::size_t> find(const QString& key) const;
    // Figure n (from 0, in the bounds' order) of the record kept at place.
    QUtf8StringView figure(std::size_t place, std::size_t n) const;

private:
    QHash<QString, std::size_t> places_;
    std::string bytes_;
    std::vector<std::size_t> ends_;  // where each figure ends in bytes_, record after record
    std::size_t figures_ = 0;        // per record
};

struct EarlierYear {
    QString path;
    EarlierRecords records;
    DistrictTotals districts;
};

struct EarlierYearRead {
    std::optional<EarlierYear> year;
    OpenError error = OpenError::none;  // why the file did not open or could not be read
};

// Reads an earlier year's file of the kind, opened as a file from outside and closed afterwards.
EarlierYearRead read_earlier_year(const ProgramLayout& layout, const RecordKind& kind,
                                  const QString& path);

// A record of this year and what changed since its record of the earlier year.
struct RecordChanges {
    int record;  // its place in the summary, from 1
    bool no_counterpart = false;
    std::vector<YearChange> changes;
};

// A district whose total of a figure moved beyond the figure's relative bound.
struct DistrictChange {
    QString district;
    YearChange change;
};

struct ChangesAgainstYear {
    // The records with unusual changes or without a counterpart, in the summary's order.
    std::vector<RecordChanges> records;
    // By district in name order, then in the order of the bounds.
    std::vector<DistrictChange> districts;
};

// Every record of the engine's current file, of the kind, against the earlier year; nothing when
// a record cannot be read. A district's total is compared by the relative bound alone: a district
// holds many units, so no absolute bound of one unit fits it.
std::optional<ChangesAgainstYear> changes_against_year(RecordEngine& engine, const RecordKind& kind,
                                                       const EarlierYear& earlier);

}  // namespace inspection::analysis
