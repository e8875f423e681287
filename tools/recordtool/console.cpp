/*
 * Writes one-line messages to standard error as UTF-8, prefixed with the tool's name.
 */
#include "tools/recordtool/console.h"

namespace inspection::recordtool {

void tell(const QString& file, const QString& message) {
    write_stderr("recordtool: " + file.toUtf8() + ": " + message.toUtf8() + "\n");
}

}  // namespace inspection::recordtool
