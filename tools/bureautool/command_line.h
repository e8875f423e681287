#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

#include "tools/bureautool/exit_code.h"

namespace inspection::bureautool {

// An option that takes a value, and what the value is, for the message when it is missing.
struct ValuedOption {
    QString name;  // "--report"
    QString what;  // "报告文件"
};

// The options one command takes.
struct CommandOptions {
    QStringList flags;
    std::vector<ValuedOption> valued;
};

// One command's arguments: its options ("--name value" or "--name=value") anywhere, the rest
// positional; everything after "--" and a lone "-" are positional.
struct CommandArguments {
    QStringList flags;
    std::map<QString, QString> values;  // the last value given wins
    QStringList positional;
    QString error;  // a usage error; empty when the arguments fit the options

    bool has(const QString& flag) const { return flags.contains(flag); }
    std::optional<QString> value(const QString& option) const {
        const auto found = values.find(option);
        return found == values.end() ? std::nullopt : std::optional<QString>(found->second);
    }
};

CommandArguments parse_command_arguments(const QStringList& arguments,
                                         const CommandOptions& options);

// Tells a usage error on standard error, pointing to the help.
ExitCode usage_error(const QString& message);

// Tells a refusal or a failure on standard error, after the tool's name.
void tell(const QString& message);

}  // namespace inspection::bureautool
