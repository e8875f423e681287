#pragma once

#include "common/ui/bureau_commands.h"

namespace inspection::pssummary {

// The preschool-class summary as data: records of the preschool-class layout told apart and
// found by their class name; the workbooks of twenty columns under a three-row header; the
// statistics of the verdicts, classes, children and staff; the texts.
const ui::BureauProgram& summary_program();

}  // namespace inspection::pssummary
