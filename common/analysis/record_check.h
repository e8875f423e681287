#pragma once

#include <optional>
#include <vector>

#include "common/analysis/result_table.h"
#include "common/bureau/roster_completeness.h"
#include "common/record/record_kind.h"
#include "common/recordfile/record_engine.h"

namespace inspection::analysis {

// One rule one record breaks.
struct CheckFinding {
    int record;  // its place in the summary, from 1
    RecordProblem problem;
};

// What a check of a summary found, and over what.
struct CheckResults {
    const RecordKind& kind;
    std::vector<bureau::NamedRecord> records;  // every record, in the summary's order
    std::vector<CheckFinding> findings;        // by record, then in the rules' order
};

// Every record of the engine's current file, of the kind, against the kind's rules; nothing when
// a record cannot be read.
std::optional<CheckResults> check_records(RecordEngine& engine, const RecordKind& kind);

// The records with at least one finding.
int records_with_findings(const CheckResults& results);

// The first line of a check's account: "检查了 R 条记录：M 条有问题，共 N 处。", or that a summary
// without records had nothing to check.
QString check_count_text(const CheckResults& results);

// The result table: 序号,区县,名称,编码,字段,问题, one line per finding.
ResultTable check_result_table(const CheckResults& results);

}  // namespace inspection::analysis
