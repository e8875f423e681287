/*
 * Replaces a file's content in one step: the content goes into a temporary file in the target's
 * own folder, which is then renamed over the target, and the folder is synced. The public writers
 * all end in write_atomically and differ in whether the old file's protection is carried over. A
 * failure before the rename leaves the target untouched.
 */
#include "common/files/atomic_copy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <optional>

#include "common/files/durable_file.h"
#include "common/files/file_protection.h"
#include "common/files/file_state.h"

namespace inspection {
namespace {

// A path ".<name>.<random>" beside the target, filled with the content; empty when none could be
// made.
QString write_temporary_beside(const QString& dir, const QString& name,
                               const FileContent& content) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        // 64 random bits in base 36 give at most 13 characters, so a clash is rare; only a clash
        // leads to another try.
        const QString suffix = QString::number(QRandomGenerator::global()->generate64(), 36);
        const QString path = dir + QStringLiteral("/.") + name + QLatin1Char('.') + suffix;
        switch (write_new_file(path, content)) {
            case NewFileOutcome::written:
                return path;
            case NewFileOutcome::exists:
                continue;
            case NewFileOutcome::failed:
                return {};
        }
    }
    return {};
}

// Writes data to a temporary file beside target, with the protection of the file it replaces
// when that is to be kept, and renames it into place.
bool write_atomically(const QString& target, const FileContent& content, bool keep_protection) {
    const QFileInfo info(target);
    const QString dir = info.absolutePath();
    if (!QFileInfo(dir).isDir()) return false;
    const QString temp = write_temporary_beside(dir, info.fileName(), content);
    if (temp.isEmpty()) return false;
    // The protection is set before the rename, so the new content never stands under the target's
    // name with a new file's default protection.
    if ((keep_protection && !give_protection_of(info.absoluteFilePath(), temp)) ||
        !replace_file(temp, info.absoluteFilePath())) {
        QFile::remove(temp);
        return false;
    }
    sync_folder(dir);
    return true;
}

FileContent whole(const QByteArray& data) {
    // The returned function refers to data without copying it, so data must outlive it; both
    // callers use it up within their own call.
    return [&data](const auto& append) { return append(data); };
}

}  // namespace

bool write_file_atomically(const QString& target, const QByteArray& data) {
    return write_atomically(target, whole(data), false);
}

bool write_file_atomically(const QString& target, const FileContent& content) {
    return write_atomically(target, content, false);
}

bool rewrite_file_atomically(const QString& target, const QByteArray& data) {
    if (!QFileInfo::exists(target)) return false;
    return write_atomically(target, whole(data), true);
}

bool same_file(const QString& a, const QString& b) {
    const std::optional<FileState> state_a = file_state(a);
    const std::optional<FileState> state_b = file_state(b);
    // Two paths that cannot be read do not count as the same file.
    return state_a && state_b && state_a->same_file(*state_b);
}

bool atomic_copy(const QString& source, const QString& target) {
    if (same_file(source, target)) return true;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return false;
    const QByteArray data = in.readAll();
    // readAll returns what it got even after an error; without this check a partial read would
    // replace the target.
    if (in.error() != QFileDevice::NoError) return false;
    return write_file_atomically(target, data);
}

}  // namespace inspection
