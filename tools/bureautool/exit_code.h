#pragma once

namespace inspection::bureautool {

// The tool's exit codes, as its help lists them.
enum class ExitCode {
    ok = 0,     // every file read: its records imported or duplicates
    usage = 1,  // unknown command or option, missing argument, unknown report ending
    nothing =
        2,  // nothing done: the summary, an archive, the roster, the paths or the report refused
    refused = 3,  // one or more files refused or of another year, the rest imported
    stopped = 4,  // stopped partway (a write failed, or interrupted); a rerun completes it
    found = 4,    // check: one or more records break a rule
};

}  // namespace inspection::bureautool
