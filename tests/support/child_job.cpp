/*
 * Keeps a table of named jobs and runs one of them in a fresh start of the test program. The
 * parent passes the name and arguments on the command line; the child looks the job up in its own
 * table and writes the result to standard output.
 */
#include <QCoreApplication>
#include <cstdio>
#include <map>

#include "support/child_job_table.h"

namespace inspection::test_support {
namespace {

// A local static is built on first use, so static initializers of other files can register in any
// order.
std::map<QString, ChildJob>& jobs() {
    static std::map<QString, ChildJob> registered;
    return registered;
}

}  // namespace

bool register_child_job(const QString& name, ChildJob job) {
    // A name already taken keeps its first job, and the result is false.
    return jobs().emplace(name, std::move(job)).second;
}

const ChildJob* find_child_job(const QString& name) {
    const auto found = jobs().find(name);
    return found == jobs().end() ? nullptr : &found->second;
}

std::unique_ptr<QProcess> start_child_job(const QString& name, const QStringList& arguments,
                                          QIODevice::OpenMode mode) {
    if (!find_child_job(name)) return nullptr;
    auto child = std::make_unique<QProcess>();
    child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child->start(QCoreApplication::applicationFilePath(),
                 QStringList{QString::fromLatin1(child_job_option), name} + arguments, mode);
    if (!child->waitForStarted()) return nullptr;
    return child;
}

std::optional<int> run_child_job_if_named(int argc, char** argv) {
    if (argc < 3 || qstrcmp(argv[1], child_job_option) != 0) return std::nullopt;
    // Qt's view of the command line: on Windows it is read wide, so Chinese folder names arrive
    // whole.
    const QStringList command_line = QCoreApplication::arguments();
    const ChildJob* job = find_child_job(command_line.value(2));
    // Exit code 2 means an unknown job, 1 a result not fully written.
    if (!job) return 2;
    make_stdout_binary();
    const QByteArray result = (*job)(command_line.mid(3));
    // Flushed here, so a late write error still shows in the exit code.
    const bool written = std::fwrite(result.constData(), 1, size_t(result.size()), stdout) ==
                             size_t(result.size()) &&
                         std::fflush(stdout) == 0;
    return written ? 0 : 1;
}

}  // namespace inspection::test_support
