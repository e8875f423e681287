#include "support/full_disk.h"

namespace inspection::test_support {

// A process on Windows has no limit on the size of the files it writes, and Wine, which runs
// the Windows tests on the build machine, reaches only the build machine's own file systems: a
// size-limited volume (a small virtual disk) can be neither made nor mounted from a test there.
const char* why_no_full_disk() {
    return "Windows gives a process no file size limit, and under Wine no size-limited volume "
           "can be mounted: the full disk is made where processes have file size limits";
}

std::optional<QByteArray> on_full_disk(qint64, const std::function<QByteArray()>&) {
    return std::nullopt;
}

void start_on_full_disk(QProcess&, qint64) {}

}  // namespace inspection::test_support
