/*
 * Runs the executable that RECORDTOOL names as a child process and hands back its outcome.
 */
#include "recordtool/recordtool_run.h"

#include <QProcess>

#include "support/full_disk.h"

namespace inspection::test_support {

RecordToolRun run_recordtool(const QStringList& arguments, const QByteArray& input,
                             std::optional<qint64> file_size_limit) {
    QProcess process;
    process.setProgram(qEnvironmentVariable("RECORDTOOL"));
    process.setArguments(arguments);
    // Tests whether a limit was given, not its value, so 0 counts as one.
    if (file_size_limit) start_on_full_disk(process, *file_size_limit);
    return run_process(process, input);
}

}  // namespace inspection::test_support
