#pragma once

namespace inspection::recordtool {

// The tool's exit codes, as its help lists them.
enum class ExitCode {
    ok = 0,
    usage = 1,         // unknown command or option, missing argument
    refused = 2,       // the file cannot be opened or is refused
    bad_input = 3,     // stdin is not what the command needs
    write_failed = 4,  // writing failed; the file is as it was
};

}  // namespace inspection::recordtool
