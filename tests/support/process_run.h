#pragma once

#include <QByteArray>
#include <QProcess>

namespace inspection::test_support {

// What a run of a program wrote and how it ended.
struct ProcessRun {
    int exit_code = -1;  // -1 when the program did not start or crashed
    QByteArray out;
    QByteArray err;
};

// Starts the process as it is set up, gives it input on its standard input, and waits for its end.
ProcessRun run_process(QProcess& process, const QByteArray& input);

}  // namespace inspection::test_support
