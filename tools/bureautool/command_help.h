#pragma once

namespace inspection::bureautool {

// What the tool's help tells of one command, each part where the help gathers that part of every
// command: its usage line, its entry under 命令, its lines under 选项, notes of its own after the
// options, and its exit codes. Every part but the usage ends its last line; notes and exit codes
// begin with the blank line that sets them apart, and a command without them leaves them empty.
struct CommandHelp {
    const char* usage;  // "bureautool [--dir 程序目录] <command> ...", on one line
    const char* entry;
    const char* options;
    const char* notes;
    const char* exit_codes;
};

}  // namespace inspection::bureautool
