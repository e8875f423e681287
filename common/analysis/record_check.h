#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "common/analysis/changes_against_year.h"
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

// The rule every finding of a comparison with an earlier year is listed under, whatever its
// field and text.
inline constexpr char year_comparison_rule[] = "与上年比较";

// What comparing the summary with an earlier year's archive found.
struct CheckComparison {
    int year;
    QString archive;  // its path
    ChangesAgainstYear changes;
};

// What a check of a summary found, and over what.
struct CheckResults {
    const RecordKind& kind;
    std::vector<bureau::NamedRecord> records;  // every record, in the summary's order
    std::vector<CheckFinding> findings;        // by record, then in the rules' order
    std::optional<CheckComparison> comparison = std::nullopt;  // when one was asked for
};

// Every record of the engine's current file, of the kind, against the kind's rules; nothing when
// a record cannot be read.
std::optional<CheckResults> check_records(RecordEngine& engine, const RecordKind& kind);

// Adds to the results the changes of every record of the engine's current file since the earlier
// year; false when a record cannot be read.
bool compare_with_year(RecordEngine& engine, CheckResults& results, int year,
                       const EarlierYear& earlier);

// The problems found: the rules' findings, the unusual changes of records and of districts'
// totals. A record without counterpart in the earlier year is listed but is no problem: a new
// unit is not a slip.
int problem_count(const CheckResults& results);

// The records with at least one problem, by their place in the summary.
std::vector<int> records_found(const CheckResults& results);

// The first line of a check's account: "检查了 R 条记录：M 条有问题，共 N 处。", or that a summary
// without records had nothing to check.
QString check_count_text(const CheckResults& results);

// What the comparison added to the count: "与2025年的存档比较：增加 N 处（其中区县合计 D 处）；
// 另列出 K 条去年无此园的记录，不算问题。"; empty without a comparison.
QString comparison_count_text(const CheckResults& results);

// One line of a check's account, in the order of the result table: record by record its rules'
// findings, then its changes since the earlier year or that it has no counterpart there; then
// the districts whose totals moved.
struct CheckLine {
    int record;  // its place in the summary, from 1; 0 for a district's total
    int field;
    QString rule;  // the rule's problem text, or year_comparison_rule
};

std::vector<CheckLine> check_lines(const CheckResults& results);

// The result table: 序号,区县,名称,编码,字段,问题, one row per line of check_lines. A district's
// total has no record: its row leaves 序号 and 编码 empty and names "（区县合计）".
ResultTable check_result_table(const CheckResults& results);

// The same table's head without rows, and its rows handed to take one at a time, in order.
ResultTable check_table_head();
void for_each_check_row(const CheckResults& results,
                        const std::function<void(const QStringList& row)>& take);

// Writes the result table as write_result_table does, without holding its rows: a summary that
// breaks a rule in every record has a table of hundreds of thousands of rows.
bool write_check_table(const QString& path, ResultFormat format, const CheckResults& results);

}  // namespace inspection::analysis
