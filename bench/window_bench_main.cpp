// The benchmarks of windows: one QApplication for the whole run, offscreen unless a platform is
// chosen, with regular expressions run as in the programs (whose worker threads end cleanly on
// Windows too); the peak resident memory printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>

#include "bench/process_usage.h"
#include "common/console/regular_expressions.h"

int main(int argc, char** argv) {
    inspection::choose_regular_expression_engine();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("peak resident memory: %ld KiB\n", inspection::bench::peak_memory_kib());
    return 0;
}
