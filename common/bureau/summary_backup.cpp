/*
 * Makes a time-stamped copy of the summary file in the backup folder and then trims that folder.
 * Trimming comes last, so a failed copy costs none of the existing ones.
 */
#include "common/bureau/summary_backup.h"

#include <QDir>

#include "common/files/program_dir.h"

namespace inspection::bureau {

namespace {

// Shared by naming and trimming: files that do not start with it are neither counted nor removed.
const QString backup_prefix = QStringLiteral("基础库-");

// Removes the oldest copies; the stamps in the names sort them by age.
void remove_old_backups(const QString& dir) {
    const QStringList names =
        QDir(dir).entryList({backup_prefix + QStringLiteral("*.edb")}, QDir::Files, QDir::Name);
    // Names come oldest first; with 7 copies and 5 kept, only indexes 0 and 1 are removed.
    for (qsizetype i = 0; i + kept_summary_backups < names.size(); ++i) {
        QFile::remove(path_in(dir, names[i]));
    }
}

}  // namespace

bool back_up_summary(RecordEngine& engine, const ProgramLayout& layout, const QDateTime& taken_at) {
    const QString dir = layout.backup_dir();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(dir)) return false;
    const QString name = backup_prefix + taken_at.toString(QStringLiteral("yyyyMMdd-HHmmss")) +
                         QStringLiteral(".edb");
    if (!engine.copy_record_file(layout.base_record_file(), path_in(dir, name))) return false;
    remove_old_backups(dir);
    return true;
}

}  // namespace inspection::bureau
