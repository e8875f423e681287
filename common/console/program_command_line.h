#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace inspection {

// What the command line of a windowed program (kgfill, kgsummary, pssummary) asks before its
// window opens. Its options are --dir FOLDER (or --dir=FOLDER), --per-user, -h/--help and
// --version; the folder options themselves are read by choose_program_home.
struct CommandLineAnswer {
    int exit_code = 0;
    QByteArray out;  // for standard output
    QByteArray err;  // for standard error
};

// Nothing when the program is to start; otherwise the help, the version line or a usage error
// (exit code 2), for the program with its Chinese title.
std::optional<CommandLineAnswer> answer_command_line(const QStringList& arguments,
                                                     const QString& program, const QString& title);

}  // namespace inspection
