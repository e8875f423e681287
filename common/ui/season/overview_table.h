#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "common/bureau/bureau_program.h"
#include "common/bureau/summary_overview.h"
#include "common/record/program_layout.h"
#include "common/ui/season/background_reading.h"

namespace inspection::ui {

// The records of 总览 with what its table needs of them besides their texts, worked out where
// they are read, so that the window's thread sorts and sizes tens of thousands of rows by
// comparing numbers: for each column, each record's place in the column's order, and the record
// whose text is the widest.
struct OverviewTable {
    // A record's sort key in a column with nothing to sort by: an empty cell, or in a column of
    // numbers a text that is none.
    static constexpr int unsorted = -1;

    bureau::OverviewRecords records;
    // By column, then by record: records with equal texts (or numbers) share a key, and a record
    // sorted before another has the smaller one; unsorted for those that go last.
    std::vector<std::vector<int>> sort_keys;
    // By column: the record whose text is the widest (by display_width); -1 with no record.
    std::vector<int> widest;
};

// Whether 总览 sorts a column of its program as numbers.
bool is_number_column(const QStringList& columns, int column);

// The table of these records; nothing when stop was asked for meanwhile.
std::optional<OverviewTable> make_overview_table(bureau::OverviewRecords records,
                                                 const QStringList& columns, const StopFlag& stop);

// What a reading of 总览 brings: the table, or the reason it could not be read.
struct OverviewRead {
    std::optional<OverviewTable> table;
    QString failure;  // empty when read, or when the reading was stopped
};

// Reads the summary of layout's directory for 总览, on any thread: it opens an engine of its own.
OverviewRead read_overview_table(const ProgramLayout& layout, const bureau::BureauProgram& program,
                                 const StopFlag& stop);

}  // namespace inspection::ui
