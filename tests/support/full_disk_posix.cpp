#include "support/full_disk.h"

#include <signal.h>
#include <sys/resource.h>

#include "support/child_process.h"

namespace inspection::test_support {

const char* why_no_full_disk() { return nullptr; }

void limit_file_size(qint64 limit) {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit size{};
    ::getrlimit(RLIMIT_FSIZE, &size);
    size.rlim_cur = rlim_t(limit);
    ::setrlimit(RLIMIT_FSIZE, &size);
}

std::optional<QByteArray> on_full_disk(qint64 limit, const std::function<QByteArray()>& action) {
    return in_child_process([&] {
        limit_file_size(limit);
        QByteArray result = action();
        // The disk is full no more once the child has done its work: a coverage build writes
        // what the child ran.
        rlimit size{};
        ::getrlimit(RLIMIT_FSIZE, &size);
        size.rlim_cur = size.rlim_max;
        ::setrlimit(RLIMIT_FSIZE, &size);
        return result;
    });
}

void start_on_full_disk(QProcess& process, qint64 limit) {
    process.setChildProcessModifier([limit] { limit_file_size(limit); });
}

}  // namespace inspection::test_support
