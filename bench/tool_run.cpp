/*
 * Measures a tool through two processes running this same program. run_tool_measured starts the
 * program again with a flag, and run_as_go_between in that second process recognises the flag,
 * runs the tool and prints one line, which the first process parses. The format printed and the
 * format parsed must change together.
 */
#include "tool_run.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <cstdio>
#include <cstring>

#include "process_usage.h"

namespace inspection::bench {
namespace {

constexpr char go_between_flag[] = "--run-tool-measured";

}  // namespace

std::optional<ToolRun> run_tool_measured(const QString& tool, const QStringList& arguments) {
    QProcess go_between;
    go_between.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    go_between.start(QCoreApplication::applicationFilePath(),
                     QStringList{QString::fromLatin1(go_between_flag), tool} + arguments);
    // A tool that fails still leaves the go-between's exit code 0; its own code travels in the
    // printed line.
    if (!go_between.waitForFinished(-1) || go_between.exitStatus() != QProcess::NormalExit ||
        go_between.exitCode() != 0) {
        return std::nullopt;
    }
    // "<exit code> <seconds> <peak KiB, or -1>"
    const QList<QByteArray> told = go_between.readAllStandardOutput().trimmed().split(' ');
    if (told.size() != 3) return std::nullopt;
    ToolRun run{.exit_code = told[0].toInt(), .seconds = told[1].toDouble()};
    // A negative peak leaves the optional empty; 153600 KiB becomes 150 MB.
    if (const long peak_kib = told[2].toLong(); peak_kib >= 0) {
        run.peak_memory_mb = static_cast<double>(peak_kib) / 1024.0;
    }
    return run;
}

std::optional<int> run_as_go_between(int argc, char** argv) {
    if (argc < 3 || std::strcmp(argv[1], go_between_flag) != 0) return std::nullopt;
    QStringList arguments;
    for (int n = 3; n < argc; ++n) arguments << QString::fromLocal8Bit(argv[n]);
    QProcess tool;
    // The tool's output is discarded, since standard output may carry only the result line.
    tool.setStandardOutputFile(QProcess::nullDevice());
    tool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    tool.start(QString::fromLocal8Bit(argv[2]), arguments);
    // Also false when the tool could not be started, which is then told as exit code -1.
    const bool ended = tool.waitForFinished(-1) && tool.exitStatus() == QProcess::NormalExit;
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    // Asked after the wait, because POSIX systems count a child's usage only once it has been
    // waited for.
    const std::optional<ChildrenUsage> usage = children_usage();
    std::printf("%d %.6f %ld\n", ended ? tool.exitCode() : -1, seconds,
                usage ? usage->peak_memory_kib : -1L);
    return 0;
}

}  // namespace inspection::bench
