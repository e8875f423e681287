/*
 * Turns the paths given to an intake into one sorted list of distinct files. Folders are expanded
 * first, then the whole list is sorted and duplicates are dropped. The result's files are filled
 * in at the very end, so an error comes with an empty list, even when earlier paths were good.
 */
#include "tools/bureautool/submission_paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

namespace inspection::bureautool {
namespace {

QStringList edb_files_below(const QString& folder) {
    QStringList files;
    // Name filters ignore case unless QDir::CaseSensitive is among the filters, so .EDB files are
    // found too.
    QDirIterator found(folder, {QStringLiteral("*.edb")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (found.hasNext()) files.append(found.next());
    return files;
}

}  // namespace

SubmissionPaths find_submission_files(const QStringList& paths) {
    SubmissionPaths result;
    QStringList files;
    for (const QString& given : paths) {
        const QString path = QDir::cleanPath(given);
        const QFileInfo info(path);
        if (!info.exists()) {
            result.error = QStringLiteral("路径不存在：%1").arg(given);
            return result;
        }
        if (!info.isDir()) {
            files.append(path);
            continue;
        }
        const QStringList below = edb_files_below(path);
        if (below.isEmpty()) {
            result.error = QStringLiteral("文件夹中没有 .edb 文件：%1").arg(given);
            return result;
        }
        files += below;
    }
    // Sorting comes before the duplicates are dropped, so the path kept for a file does not depend
    // on the order of the arguments.
    files.sort(Qt::CaseSensitive);
    QSet<QString> taken;
    for (const QString& file : files) {
        // The canonical path resolves links: if b.edb links to a.edb, both lead to the same key
        // and a.edb, sorted first, is kept under its own path.
        QString canonical = QFileInfo(file).canonicalFilePath();
        if (canonical.isEmpty()) canonical = file;  // vanished meanwhile: its open will say so
        if (taken.contains(canonical)) continue;
        taken.insert(canonical);
        result.files.append(file);
    }
    return result;
}

}  // namespace inspection::bureautool
