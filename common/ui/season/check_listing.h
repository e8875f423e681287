#pragma once

#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "common/analysis/record_check.h"
#include "common/record/program_layout.h"
#include "common/ui/season/background_reading.h"

namespace inspection::ui {

// The texts of one column of the findings, each distinct text once, so that a rule's sentence or
// a district is one string however many findings show it.
struct ListedTexts {
    std::vector<QString> texts;
    std::vector<int> places;  // of each text in Chinese order: texts that collate alike share one
    int widest = -1;          // the text of the greatest display width; none without texts
};

// The columns of the findings after 序号, as check_result_table lays them out.
inline constexpr int listed_columns = 5;  // 区县, 名称, 编码, 字段, 问题

// One row of the findings.
struct ListedFinding {
    int record;  // its place in the summary, from 1; 0 for a district's total
    int field;
    std::array<int, listed_columns> texts;  // in each column's texts
    int rule;                               // in the rules offered
};

// The findings of a check as 数据检查 lists them, made on a worker: the rows of check_result_table
// with their texts shared, what the window's filters offer, and the count of the whole check.
struct CheckListing {
    std::vector<ListedFinding> findings;  // in the table's order
    std::array<ListedTexts, listed_columns> columns;
    std::vector<QString> districts;  // in the form's order, then any other text
    std::vector<QString> rules;  // in the kind's rules' order, the comparison with last year last
    QString count_text;
};

// Lists what a check found.
CheckListing list_check(const analysis::CheckResults& results);

// A check of the summary as the window shows it, or why the summary could not be checked.
struct CheckRead {
    std::optional<QString> failure;
    CheckListing listing;
};

// Checks the summary of layout, compared with the archive of year when one is given, on the
// calling thread with an engine of its own. An archive that cannot be read is told in the count,
// the rules' findings listed.
CheckRead read_check(const ProgramLayout& layout, const RecordKind& kind, std::optional<int> year,
                     const StopFlag& stop);

}  // namespace inspection::ui
