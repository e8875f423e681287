#include <fcntl.h>
#include <io.h>

#include <QCoreApplication>
#include <QProcess>
#include <cstdio>

#include "support/child_job_table.h"
#include "support/child_process.h"

namespace inspection::test_support {

// Windows forks no process: a child that shares what the test has made so far cannot be had.
std::optional<QByteArray> in_child_process(const std::function<QByteArray()>&) {
    return std::nullopt;
}

// The child is the test program started again, told the job's name and its arguments; it finds
// the job in the same table, as every test program registers its jobs before main.
std::optional<QByteArray> in_child_job(const QString& name, const QStringList& arguments) {
    const std::unique_ptr<QProcess> child = start_child_job(name, arguments);
    if (!child || !child->waitForFinished(-1)) return std::nullopt;
    if (child->exitStatus() != QProcess::NormalExit || child->exitCode() != 0) return std::nullopt;
    return child->readAllStandardOutput();
}

void make_stdout_binary() { _setmode(_fileno(stdout), _O_BINARY); }

const char* why_no_home_of_its_own() {
    return "Windows takes the profile folder from the user's account, not from $HOME, and Wine "
           "sets USERPROFILE itself: a child cannot be given a home folder of the test's own";
}

}  // namespace inspection::test_support
