#pragma once

#include <QString>

#include "tools/recordtool/exit_code.h"

namespace inspection::recordtool {

// What a command works on, from the command line.
struct Invocation {
    QString file;         // the program directory for rekey-dir
    QString password;     // from 设置.ini or the default; never printed
    int field_count = 0;  // the layout for create
};

// Each command reports its own failures on standard error.
ExitCode create(const Invocation& call);
ExitCode dump(const Invocation& call);
ExitCode load(const Invocation& call);
ExitCode check(const Invocation& call);
ExitCode rekey(const Invocation& call);
// Re-encrypts every record file of a program directory, then sets its 设置.ini: all or nothing.
ExitCode rekey_dir(const Invocation& call);

}  // namespace inspection::recordtool
