#include "support/child_job_table.h"
#include "support/child_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

// Writes the coverage counts of a coverage build linked with -Wl,-u,__gcov_dump (a weak reference
// alone does not take it from libgcov); absent from any other build.
extern "C" void __gcov_dump() __attribute__((weak));

namespace inspection::test_support {
namespace {

bool write_all(int fd, const QByteArray& bytes) {
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += written;
    }
    return true;
}

}  // namespace

std::optional<QByteArray> in_child_process(const std::function<QByteArray()>& action) {
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        ::close(pipe_ends[0]);
        const bool passed = write_all(pipe_ends[1], action());
        // _exit keeps the parent's exit handlers and buffers out.
        if (__gcov_dump) __gcov_dump();
        ::_exit(passed ? 0 : 1);
    }
    ::close(pipe_ends[1]);
    QByteArray result;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(pipe_ends[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        result.append(buffer, got);
    }
    ::close(pipe_ends[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return result;
}

std::optional<QByteArray> in_child_job(const QString& name, const QStringList& arguments) {
    const ChildJob* job = find_child_job(name);
    if (!job) return std::nullopt;
    return in_child_process([&] { return (*job)(arguments); });
}

void make_stdout_binary() {}

const char* why_no_home_of_its_own() { return nullptr; }

}  // namespace inspection::test_support
