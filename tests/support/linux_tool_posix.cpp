/*
 * Starts the tool directly, passing its arguments and paths on unchanged.
 */
#include <QProcess>

#include "support/linux_tool.h"

namespace inspection::test_support {

LinuxToolRun run_linux_tool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    // Waits without limit, where Qt's default would give up after 30 seconds.
    process.waitForFinished(-1);
    // A crashed tool has no meaningful exit code, so -1 stands in for it.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput()};
}

QString linux_path(const QString& path) { return path; }

}  // namespace inspection::test_support
