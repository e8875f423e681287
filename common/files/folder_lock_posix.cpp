/*
 * The lock is an flock on an open file, and the descriptor serves as the FolderLock value, so
 * closing it gives the lock up. O_CLOEXEC keeps programs started by this process from inheriting
 * it.
 */
#include "common/files/folder_lock.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>

namespace inspection {
namespace {

FolderLock open_locked(const QString& path, int flags) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), flags | O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return no_folder_lock;
    // LOCK_NB fails at once when the lock is held elsewhere, instead of waiting.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return no_folder_lock;
    }
    return fd;
}

}  // namespace

FolderLock create_locked_file(const QString& path) { return open_locked(path, O_CREAT | O_EXCL); }

FolderLock lock_existing_file(const QString& path) { return open_locked(path, 0); }

void release_lock(FolderLock lock) {
    if (lock != no_folder_lock) ::close(static_cast<int>(lock));
}

QString make_private_folder(const QString& base) {
    QByteArray name = QFile::encodeName(base + QStringLiteral("XXXXXX"));
    // mkdtemp overwrites the six X's in name's own buffer.
    if (!::mkdtemp(name.data())) return {};
    return QFile::decodeName(name);
}

}  // namespace inspection
