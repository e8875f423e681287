#include <benchmark/benchmark.h>
#include <QCoreApplication>

// Benchmarks of the core library: a QCoreApplication for Qt's text codecs and file functions.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
