/*
 * Converts each argument in order through path_from_native, which the program's name passes
 * through as well.
 */
#include "common/console/command_arguments.h"

#include "common/files/native_path.h"

namespace inspection {

QStringList command_arguments(int argc, char** argv) {
    QStringList arguments;
    for (int n = 0; n < argc; ++n) arguments.append(path_from_native(argv[n]));
    return arguments;
}

}  // namespace inspection
