#include "common/files/scratch_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace inspection {
namespace {

const QString lock_name = QStringLiteral(".lock");

// A lock file younger than this may belong to a process that has made it and not yet locked it:
// the two steps follow each other at once, so a few seconds are a wide margin.
constexpr qint64 settling_seconds = 2;

int open_lock(const QString& folder, int flags) {
    return ::open(QFile::encodeName(folder + QLatin1Char('/') + lock_name).constData(),
                  flags | O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0600);
}

// Removes the folders of earlier runs that ended without removing theirs: their lock is free.
// Folders of other users cannot be locked or removed and stay as they are.
void remove_abandoned(const QDir& root, const QString& prefix) {
    const QDateTime settled = QDateTime::currentDateTimeUtc().addSecs(-settling_seconds);
    const QFileInfoList folders = root.entryInfoList({prefix + QStringLiteral("-??????")},
                                                     QDir::Dirs | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& folder : folders) {
        const QFileInfo lock_file(folder.absoluteFilePath() + QLatin1Char('/') + lock_name);
        if (!lock_file.exists() || lock_file.lastModified().toUTC() > settled) continue;
        const int lock = open_lock(folder.absoluteFilePath(), 0);
        if (lock < 0) continue;
        if (::flock(lock, LOCK_EX | LOCK_NB) == 0) {
            QDir(folder.absoluteFilePath()).removeRecursively();
        }
        ::close(lock);
    }
}

}  // namespace

ScratchFolder::ScratchFolder(const QString& prefix, const QString& temp_root) {
    const QDir root(temp_root.isEmpty() ? QDir::tempPath() : temp_root);
    remove_abandoned(root, prefix);
    QByteArray name = QFile::encodeName(root.absoluteFilePath(prefix + QStringLiteral("-XXXXXX")));
    if (!::mkdtemp(name.data())) return;
    const QString made = QFile::decodeName(name);
    lock_ = open_lock(made, O_CREAT | O_EXCL);
    if (lock_ < 0 || ::flock(lock_, LOCK_EX | LOCK_NB) != 0) {
        if (lock_ >= 0) ::close(lock_);
        lock_ = -1;
        QDir(made).removeRecursively();
        return;
    }
    path_ = made;
}

ScratchFolder::~ScratchFolder() {
    if (!is_valid()) return;
    QDir(path_).removeRecursively();
    ::close(lock_);
}

QString ScratchFolder::file_path(const QString& name) const {
    return path_ + QLatin1Char('/') + name;
}

}  // namespace inspection
