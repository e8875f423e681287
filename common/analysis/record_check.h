#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "common/bureau/bureau_rules.h"
#include "common/bureau/roster_completeness.h"
#include "common/record/record_rules.h"
#include "common/recordfile/record_engine.h"
#include "tools/bureautool/report_table.h"

namespace inspection::bureautool {

// One rule one record breaks.
struct CheckFinding {
    int record;  // its place in the summary, from 1
    RecordProblem problem;
};

// What a check of a summary found, and over what.
struct CheckResults {
    const RecordRules& rules;
    std::vector<bureau::NamedRecord> records;  // every record, in the summary's order
    std::vector<CheckFinding> findings;        // by record, then in the rules' order
};

// Every record of the engine's current file against the rules; nothing when a record cannot be
// read.
std::optional<CheckResults> check_records(RecordEngine& engine, const bureau::BureauRules& program,
                                          const RecordRules& rules);

// The report: 序号,区县,名称,编码,字段,问题, one line per finding.
ReportTable check_table(const CheckResults& results);

// For the console: how many records were checked and found wanting, the findings per rule and,
// per district, the records with findings of all its records.
QString check_text(const CheckResults& results);

}  // namespace inspection::bureautool
