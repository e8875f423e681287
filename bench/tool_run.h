#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Runs of a command-line tool as a child process, timed, with the tool's own peak memory.
namespace inspection::bench {

struct ToolRun {
    int exit_code = -1;                    // -1 when the tool did not end normally
    double seconds = 0;                    // the tool's run, from its start to its end
    std::optional<double> peak_memory_mb;  // nothing where the system keeps no count (Windows)
};

// Runs tool with the arguments through this benchmark program started again as a go-between,
// whose only child is the tool: the go-between's children's peak memory is then the tool's
// alone, not the largest of every run before. Nothing when the go-between failed.
std::optional<ToolRun> run_tool_measured(const QString& tool, const QStringList& arguments);

// In a benchmark program's main, after its application is made: when the program was started
// as a go-between, runs the tool it names, tells the run to its standard output and gives the
// exit code main returns; otherwise nothing.
std::optional<int> run_as_go_between(int argc, char** argv);

}  // namespace inspection::bench
