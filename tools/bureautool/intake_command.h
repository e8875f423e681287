#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "tools/bureautool/command_help.h"
#include "tools/bureautool/exit_code.h"

namespace inspection::bureautool {

// An intake as the command line asks for it.
struct IntakeRequest {
    QString program_dir;
    bool dry_run = false;
    std::optional<QString> roster;
    std::optional<QString> table;  // the result table: .csv or .xls, found writable
    QStringList paths;
};

// Takes the submission files into the program directory's summary with the window's rules,
// then compares the summary with the roster; tells the outcome on the console or in the result
// table.
ExitCode run_intake(const IntakeRequest& request);

// intake's options and paths after the command's name, for the program directory given.
ExitCode intake_command(const QString& program_dir, const QStringList& arguments);

// What the help tells of intake.
extern const CommandHelp intake_help;

}  // namespace inspection::bureautool
