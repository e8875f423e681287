#include "recordtool/recordtool_run.h"

#include <QProcess>

#include "support/full_disk.h"

namespace inspection::test_support {

RecordToolRun run_recordtool(const QStringList& arguments, const QByteArray& input,
                             std::optional<qint64> file_size_limit) {
    QProcess process;
    process.setProgram(qEnvironmentVariable("RECORDTOOL"));
    process.setArguments(arguments);
    if (file_size_limit) start_on_full_disk(process, *file_size_limit);
    process.start();
    RecordToolRun run;
    if (!process.waitForStarted()) return run;
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(-1);
    if (process.exitStatus() == QProcess::NormalExit) run.exit_code = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

}  // namespace inspection::test_support
