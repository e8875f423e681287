#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <span>
#include <vector>

#include "support/program_dir_fixture.h"
#include "support/record_files.h"

namespace inspection::test_support {

// What a run of bureautool (the executable named by $BUREAUTOOL) wrote and how it ended.
struct ToolRun {
    int exit_code = -1;  // -1 when the tool did not start or crashed
    QString out;
    QString err;
};

void start_tool(QProcess& process, const QStringList& arguments);
ToolRun finish(QProcess& process);
ToolRun run_tool(const QStringList& arguments);

// The lines of a CSV report as the tool writes them, its header first, read back with the strict
// RFC 4180 reader; the test fails when the file lacks the byte-order mark or is malformed.
std::vector<QStringList> csv_report_lines(const QString& path);

// Every record file and folder of a program directory, byte for byte.
std::map<QString, QByteArray> directory_state(const TemporaryProgramDir& program);

// The tool's exit codes, as its help lists them.
constexpr int exit_ok = 0;
constexpr int exit_usage = 1;
constexpr int exit_nothing = 2;
constexpr int exit_refused = 3;

// One way a command is refused, as a row of a table of cases: what is wrong, how the test makes it
// so, the arguments after the command, and the exit code and a part of the message expected.
struct RefusalCase {
    const char* what;
    std::function<void()> prepare;
    QStringList arguments;
    int exit_code;
    const char* message;
};

// Runs each case, its arguments after command (the tool's up to the command's name): each refused
// as it says, with nothing on standard output, no report at report and nothing in the program
// directory changed.
void expect_refusals(std::span<const RefusalCase> cases, const QStringList& command,
                     const TemporaryProgramDir& program, const QString& report);

// A kindergarten's record: every field labelled with its code and number, so that a torn or
// misplaced field shows, and the district, name and code set.
Record kindergarten(const QString& district, const QString& name, const QString& code);

// A kindergarten's record with only the figures given (field number, text) beside its district,
// name and code; every other field empty.
Record kindergarten_with(const QString& district, const QString& name, const QString& code,
                         const std::map<int, QString>& figures);

// A preschool class's record, labelled likewise, with its district and name.
Record preschool_class(const QString& district, const QString& name);

}  // namespace inspection::test_support
