#pragma once

namespace inspection::bureautool {

// The tool's exit codes, as its help lists them.
enum class ExitCode {
    ok = 0,     // every file read: its records imported or duplicates
    usage = 1,  // unknown command or option, missing argument, unknown ending of the output
    nothing =
        2,  // nothing done: the summary, an archive, the roster, the paths or the output refused
    refused = 3,  // one or more files refused or of another year, the rest imported
    // The officer must look again: an intake stopped partway (a write failed, or it was
    // interrupted) and a rerun completes it; a check found records that break a rule.
    attention = 4,
};

}  // namespace inspection::bureautool
