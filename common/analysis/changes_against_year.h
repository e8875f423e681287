#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

#include "common/analysis/year_changes.h"
#include "common/record/program_layout.h"
#include "common/record/record_kind.h"
#include "common/recordfile/record_engine.h"

namespace inspection::analysis {

// The totals per district of the figures a district check compares: the kind's totalled fields
// that have a change bound.
using DistrictTotals = std::map<QString, std::map<int, double>>;

// An earlier year's records, as a summary is compared with them.
struct EarlierYear {
    QString path;
    QHash<QString, QStringList> records;  // by duplicate key; the first record of a key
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
