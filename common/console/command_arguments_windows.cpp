/*
 * Splits the process's UTF-16 command line itself and falls back on argv only when that fails.
 */
#include "common/console/command_arguments.h"

#include <windows.h>

#include <shellapi.h>

namespace inspection {

QStringList command_arguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide) {
        QStringList arguments;
        for (int n = 0; n < argc; ++n) arguments.append(QString::fromLocal8Bit(argv[n]));
        return arguments;
    }
    QStringList arguments;
    for (int n = 0; n < count; ++n) arguments.append(QString::fromWCharArray(wide[n]));
    // CommandLineToArgvW leaves its array to the caller to free; the strings were copied out
    // above.
    LocalFree(wide);
    return arguments;
}

}  // namespace inspection
