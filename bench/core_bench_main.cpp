#include <benchmark/benchmark.h>
#include <QCoreApplication>

#include "bench/tool_run.h"
#include "common/console/regular_expressions.h"

// Benchmarks of the core library: a QCoreApplication for Qt's text codecs and file functions;
// regular expressions run as in the programs, whose worker threads end cleanly on Windows too.
// Started as the go-between of a tool's run, it runs the tool instead.
int main(int argc, char** argv) {
    inspection::choose_regular_expression_engine();
    QCoreApplication app(argc, argv);
    if (const std::optional<int> ran = inspection::bench::run_as_go_between(argc, argv)) {
        return *ran;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
