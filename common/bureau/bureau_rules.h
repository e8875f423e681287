#pragma once

#include <QString>
#include <optional>

#include "common/record/field_range.h"

namespace inspection::bureau {

// What sets one bureau program's records apart: the layout, the field that tells two records
// apart on import, the fields a query searches, the verdict group and its date, and the name
// of the exported summary file, whether an imported file must be this year's. kgsummary and
// pssummary each give theirs.
struct BureauRules {
    int field_count;
    int duplicate_key;           // two records with equal text here are the same one
    int district;                // names the exported summary file
    int name;                    // a query searches it for the typed text
    std::optional<int> code;     // searched exactly when no name is typed; none: never
    FieldRange verdicts;         // one flag per item of the verdict drop-down
    int verdict_date;            // the date the verdict was stored
    QString export_name_suffix;  // after year, "年" and district
    bool year_in_path = false;   // a file is imported only when its path names this year
};

}  // namespace inspection::bureau
