#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>

#include "plain_write.h"

namespace inspection::bench {

bool write_plainly(const QString& path, const QByteArray& content) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    bool written = true;
    for (qsizetype at = 0; at < content.size(); at += 65536) {
        const auto n = static_cast<size_t>(std::min<qsizetype>(65536, content.size() - at));
        if (::write(fd, content.constData() + at, n) != static_cast<ssize_t>(n)) written = false;
    }
    ::fsync(fd);
    ::close(fd);
    return written;
}

}  // namespace inspection::bench
