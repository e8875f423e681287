/*
 * Sorts one command's arguments into flags, valued options and positionals, measured against the
 * options that command declares, and writes the tool's messages to standard error. Parsing stops
 * at the first option that does not fit, so a caller must look at error before it uses the other
 * fields, which may then be only partly filled. usage_error hands back the exit code as well, so
 * that a command can tell the mistake and return in one statement.
 */
#include "tools/bureautool/command_line.h"

#include "common/console/option_value.h"
#include "common/console/standard_streams.h"

namespace inspection::bureautool {

CommandArguments parse_command_arguments(const QStringList& arguments,
                                         const CommandOptions& options) {
    CommandArguments parsed;
    bool options_end = false;
    for (qsizetype at = 0; at < arguments.size(); ++at) {
        const QString& argument = arguments[at];
        if (options_end || !argument.startsWith(QLatin1Char('-')) ||
            argument == QLatin1String("-")) {
            parsed.positional.append(argument);
            continue;
        }
        if (argument == QLatin1String("--")) {
            options_end = true;
            continue;
        }
        // Flags are compared whole: with intake's options, --dry-run=1 equals no flag, begins with
        // no valued option's name, and so ends as an unknown option.
        if (options.flags.contains(argument)) {
            parsed.flags.append(argument);
            continue;
        }
        const auto valued = std::find_if(
            options.valued.begin(), options.valued.end(),
            [&](const ValuedOption& option) { return argument.startsWith(option.name); });
        if (valued == options.valued.end()) {
            parsed.error = QStringLiteral("未知的选项 %1").arg(argument);
            return parsed;
        }
        const std::optional<QString> value = option_value(arguments, at, valued->name);
        if (!value) {
            parsed.error = QStringLiteral("%1 后面要跟%2").arg(valued->name, valued->what);
            return parsed;
        }
        parsed.values[valued->name] = *value;
    }
    return parsed;
}

ExitCode usage_error(const QString& message) {
    write_stderr(QStringLiteral("bureautool: %1（见 bureautool --help）\n").arg(message).toUtf8());
    return ExitCode::usage;
}

void tell(const QString& message) { write_stderr("bureautool: " + message.toUtf8() + "\n"); }

}  // namespace inspection::bureautool
