#include <benchmark/benchmark.h>
#include <QCoreApplication>

#include "common/console/regular_expressions.h"

// Benchmarks of the core library: a QCoreApplication for Qt's text codecs and file functions;
// regular expressions run as in the programs, whose worker threads end cleanly on Windows too.
int main(int argc, char** argv) {
    inspection::choose_regular_expression_engine();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
