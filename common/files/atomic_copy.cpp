#include "common/files/atomic_copy.h"

#include "common/files/file_state.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

namespace inspection {
namespace {

bool write_all(int fd, const char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

// A new file ".<name>.<random>" in dir, open for writing; its path goes into path. It is made
// with mode 0666 less the umask, like any file the user saves (mkstemp would make it 0600).
int create_temporary_beside(const QString& dir, const QString& name, QByteArray& path) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString suffix = QString::number(QRandomGenerator::global()->generate64(), 36);
        path = QFile::encodeName(dir + QStringLiteral("/.") + name + QLatin1Char('.') + suffix);
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Writes data to a temporary file beside target, with the mode when one is given, flushes it
// to disk and renames it into place.
bool write_atomically(const QString& target, const QByteArray& data, std::optional<mode_t> mode) {
    const QFileInfo info(target);
    const QString dir = info.absolutePath();
    if (!QFileInfo(dir).isDir()) return false;
    QByteArray temp;
    const int fd = create_temporary_beside(dir, info.fileName(), temp);
    if (fd < 0) return false;
    const bool written = (!mode || ::fchmod(fd, *mode) == 0) &&
                         write_all(fd, data.constData(), data.size()) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed ||
        ::rename(temp.constData(), QFile::encodeName(info.absoluteFilePath()).constData()) != 0) {
        ::unlink(temp.constData());
        return false;
    }
    sync_directory(dir);
    return true;
}

}  // namespace

void sync_directory(const QString& dir) {
    const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool write_file_atomically(const QString& target, const QByteArray& data) {
    return write_atomically(target, data, std::nullopt);
}

bool rewrite_file_atomically(const QString& target, const QByteArray& data) {
    struct stat old {};
    if (::stat(QFile::encodeName(target).constData(), &old) != 0) return false;
    return write_atomically(target, data, old.st_mode & 07777);
}

bool same_file(const QString& a, const QString& b) {
    const std::optional<FileState> state_a = file_state(a);
    const std::optional<FileState> state_b = file_state(b);
    return state_a && state_b && state_a->same_file(*state_b);
}

bool atomic_copy(const QString& source, const QString& target) {
    if (same_file(source, target)) return true;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return false;
    const QByteArray data = in.readAll();
    if (in.error() != QFileDevice::NoError) return false;
    return write_file_atomically(target, data);
}

}  // namespace inspection
