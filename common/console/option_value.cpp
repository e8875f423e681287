/*
 * Reads one option's value; "--dir=" gives an empty value, not nothing.
 */
#include "common/console/option_value.h"

namespace inspection {

std::optional<QString> option_value(const QStringList& arguments, qsizetype& at,
                                    const QString& name) {
    const QString& argument = arguments[at];
    if (argument.startsWith(name + QLatin1Char('='))) return argument.mid(name.size() + 1);
    if (argument != name || at + 1 >= arguments.size()) return std::nullopt;
    // Stops on the value, so the caller's own step reaches the next argument.
    return arguments[++at];
}

}  // namespace inspection
