/*
 * Runs a prepared process to its end and collects its output; one that does not start returns at
 * once with exit code -1.
 */
#include "support/process_run.h"

namespace inspection::test_support {

ProcessRun run_process(QProcess& process, const QByteArray& input) {
    process.start();
    ProcessRun run;
    if (!process.waitForStarted()) return run;
    process.write(input);
    // Signals the end of input; a program that reads until then would otherwise never finish, and
    // the unlimited wait below would hang.
    process.closeWriteChannel();
    process.waitForFinished(-1);
    if (process.exitStatus() == QProcess::NormalExit) run.exit_code = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

}  // namespace inspection::test_support
