#include "common/files/scratch_folder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/files/folder_lock.h"

namespace inspection {
namespace {

const QString lock_name = QStringLiteral(".lock");

// A lock file younger than this may belong to a process that has made it and not yet locked it:
// the two steps follow each other at once, so a few seconds are a wide margin.
constexpr qint64 settling_seconds = 2;

QString lock_path(const QString& folder) { return folder + QLatin1Char('/') + lock_name; }

// Removes the folders of earlier runs that ended without removing theirs: their lock is free.
// Folders of other users cannot be locked or removed and stay as they are.
void remove_abandoned(const QDir& root, const QString& prefix) {
    const QDateTime settled = QDateTime::currentDateTimeUtc().addSecs(-settling_seconds);
    const QFileInfoList folders = root.entryInfoList({prefix + QStringLiteral("-??????")},
                                                     QDir::Dirs | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& folder : folders) {
        const QFileInfo lock_file(folder.absoluteFilePath() + QLatin1Char('/') + lock_name);
        if (!lock_file.exists() || lock_file.lastModified().toUTC() > settled) continue;
        // Its owner is gone once its lock is free. The lock is let go before the folder is
        // removed: Windows removes no file that is open.
        const FolderLock lock = lock_existing_file(lock_path(folder.absoluteFilePath()));
        if (lock == no_folder_lock) continue;
        release_lock(lock);
        QDir(folder.absoluteFilePath()).removeRecursively();
    }
}

}  // namespace

ScratchFolder::ScratchFolder(const QString& prefix, const QString& temp_root) {
    const QDir root(temp_root.isEmpty() ? QDir::tempPath() : temp_root);
    remove_abandoned(root, prefix);
    const QString made = make_private_folder(root.absoluteFilePath(prefix + QLatin1Char('-')));
    if (made.isEmpty()) return;
    lock_ = create_locked_file(lock_path(made));
    if (lock_ == no_folder_lock) {
        QDir(made).removeRecursively();
        return;
    }
    path_ = made;
}

ScratchFolder::~ScratchFolder() {
    if (!is_valid()) return;
    release_lock(lock_);
    QDir(path_).removeRecursively();
}

QString ScratchFolder::file_path(const QString& name) const {
    return path_ + QLatin1Char('/') + name;
}

}  // namespace inspection
