#pragma once

#include "bureau_windows/bureau_window.h"
#include "bureau_windows/programs.h"

namespace inspection::pssummary {

using test_support::field;
using test_support::Message;
using test_support::ok_message;
using test_support::Record;

// A pssummary window on a fresh program directory of preschool-class files (基础库.edb and
// 统计库.edb, both empty), shown and active, with scripted dialogs and a clock standing on
// 15 June 2021.
using PssummaryWindowTest = bureau_windows::ProgramWindowTest<&bureau_windows::pssummary_program>;

}  // namespace inspection::pssummary
