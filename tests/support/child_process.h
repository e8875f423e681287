#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace inspection::test_support {

// Runs action in a forked child process: another program at work on the same files, with locks
// and connections of its own. What action returns comes back; nothing when the child did not
// end normally, or where no process can be forked (Windows: use a child job there).
std::optional<QByteArray> in_child_process(const std::function<QByteArray()>& action);

// A job another program does on the same files, told all it needs in its arguments, so that a
// child can be a fresh start of the test program as well as a fork.
using ChildJob = std::function<QByteArray(const QStringList& arguments)>;

// Makes job known under name, to the test program and to each child it starts; for a static
// initializer of the file that defines the job.
bool register_child_job(const QString& name, ChildJob job);

// Runs the job registered under name in a child process: forked where processes fork, else the
// test program started again with the job's name and arguments. What the job returns comes back;
// nothing when the child did not end normally.
std::optional<QByteArray> in_child_job(const QString& name, const QStringList& arguments);

// Starts the test program again as a child that runs the job registered under name, and leaves
// it running, for a test that ends it; nothing when it could not be started. Opened with
// QIODevice::ReadWrite, the child's standard input is the test's to write to and to close.
std::unique_ptr<QProcess> start_child_job(const QString& name, const QStringList& arguments,
                                          QIODevice::OpenMode mode = QIODevice::ReadOnly);

// Why a child cannot be given a home folder of the test's own; nothing where it can. Where
// processes fork the child reads $HOME; Windows takes the profile folder from the user's account,
// and Wine sets USERPROFILE itself, so there a child runs in the user's own profile.
const char* why_no_home_of_its_own();

// For a test program's main: when its command line names a child job, runs it, writes what it
// returns to the standard output and gives the exit code; nothing for an ordinary run.
std::optional<int> run_child_job_if_named(int argc, char** argv);

}  // namespace inspection::test_support
