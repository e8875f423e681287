#pragma once

#include <QByteArray>
#include <QStringList>
#include <optional>

#include "support/process_run.h"

namespace inspection::test_support {

// The tool's exit codes, as its help lists them.
constexpr int recordtool_ok = 0;
constexpr int recordtool_usage = 1;
constexpr int recordtool_refused = 2;
constexpr int recordtool_bad_input = 3;
constexpr int recordtool_write_failed = 4;

// What a run of recordtool (the executable named by $RECORDTOOL) wrote and how it ended.
using RecordToolRun = ProcessRun;

// Runs the tool with input on its standard input; with a file size limit, on a full disk (see
// on_full_disk).
RecordToolRun run_recordtool(const QStringList& arguments, const QByteArray& input = {},
                             std::optional<qint64> file_size_limit = std::nullopt);

}  // namespace inspection::test_support
