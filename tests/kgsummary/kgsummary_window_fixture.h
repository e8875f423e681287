#pragma once

#include "bureau_windows/bureau_window.h"
#include "bureau_windows/programs.h"

namespace inspection::kgsummary {

using test_support::field;
using test_support::Message;
using test_support::ok_message;
using test_support::Record;

inline QByteArray bytes_of(const QString& path) { return test_support::file_bytes(path); }

// A kgsummary window on a fresh program directory, shown and active, with scripted dialogs and
// a clock standing on 15 June 2021.
using KgsummaryWindowTest = bureau_windows::ProgramWindowTest<&bureau_windows::kgsummary_program>;

}  // namespace inspection::kgsummary
