#pragma once

#include "common/ui/bureau_commands.h"

namespace inspection::kgsummary {

// The kindergarten summary as data: records of the kindergarten layout told apart by their code
// and found by part of their name or by their code; the workbooks with the kindergarten report's
// sheet over A to BE; the statistics of the flags, areas, children and staff; the texts.
const ui::BureauProgram& summary_program();

}  // namespace inspection::kgsummary
