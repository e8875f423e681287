#pragma once

#include <QByteArray>
#include <QProcess>
#include <functional>
#include <optional>

namespace inspection::test_support {

// Why no full disk can be made on this system, for a test to tell as it skips; nullptr where one
// can.
const char* why_no_full_disk();

// Runs action in a forked child process on a full disk: no file can grow there beyond limit
// bytes (RLIMIT_FSIZE), and with SIGXFSZ ignored a write past the limit fails with EFBIG, as a
// write to a full disk fails. What action returns comes back; nothing when the child did not
// end normally, or where no full disk can be made. The limit binds only the child, and tools
// it starts.
std::optional<QByteArray> on_full_disk(qint64 limit, const std::function<QByteArray()>& action);

// Puts the calling process on a full disk as on_full_disk does; for a child process about to
// run a tool. Async-signal-safe, so it may run between fork and exec. Where processes fork
// only.
void limit_file_size(qint64 limit);

// Makes process, when it is started, run on a full disk of limit bytes; where no full disk can
// be made, it runs as it is (the tests that ask for one skip first).
void start_on_full_disk(QProcess& process, qint64 limit);

}  // namespace inspection::test_support
