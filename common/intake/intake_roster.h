#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "common/bureau/roster_completeness.h"
#include "common/record/program_layout.h"
#include "common/record/record_kind.h"

namespace inspection::intake {

// Who should report: the records of a roster file, named as the completeness check names them.
struct Roster {
    QString path;
    std::vector<bureau::NamedRecord> records;
};

struct RosterRead {
    // None without a roster, or when it could not be read. Shared: an import keeps it for each
    // comparison it makes again, and a year archive's roster holds tens of thousands of names.
    std::shared_ptr<const Roster> roster;
    QString error;  // names a roster that cannot be read
};

// The roster given, or else the latest year archive of the program directory, opened as a file
// from outside; nothing when there is neither. Read before an intake begins, so that a roster
// that cannot be read stops it before anything is imported.
RosterRead read_roster(const ProgramLayout& layout, const RecordKind& kind,
                       const std::optional<QString>& given);

}  // namespace inspection::intake
