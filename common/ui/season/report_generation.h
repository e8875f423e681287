#pragma once

#include <QString>
#include <optional>

#include "common/record/program_layout.h"

namespace inspection::ui {

class SeasonWork;

// The year whose archive the report compares with: the latest year before this one that has an
// archive in 历年数据; nothing when none has.
std::optional<int> comparison_year(const ProgramLayout& layout, int this_year);

// 生成报告…: the season's inspection report, the same pages as bureautool report, as a PDF where
// the user saves it, with or without the change against last year's archive; then offered to the
// desktop's PDF viewer.
void generate_report(SeasonWork& work);

}  // namespace inspection::ui
