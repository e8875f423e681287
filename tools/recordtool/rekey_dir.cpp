#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <set>
#include <vector>

#include "common/files/program_dir.h"
#include "common/record/program_layout.h"
#include "common/settings/record_password.h"
#include "tools/recordtool/commands.h"
#include "tools/recordtool/console.h"
#include "tools/recordtool/rekeyed_copy.h"

namespace inspection::recordtool {
namespace {

// The .edb files of a folder, in name order; with its folders too when told.
QStringList edb_files(const QString& dir, QDirIterator::IteratorFlags flags) {
    QStringList files;
    QDirIterator found(dir, {QStringLiteral("*.edb")}, QDir::Files, flags);
    while (found.hasNext()) files.append(found.next());
    files.sort();
    return files;
}

// Every record file of a program directory: its own .edb files, then those in 历年数据, 数据 and
// 备份 and their folders. A file reached twice, through a link, comes once.
QStringList record_files_of(const QString& dir) {
    QStringList files = edb_files(dir, QDirIterator::NoIteratorFlags);
    for (const QStringView folder : {archive_dir_name, data_dir_name, backup_dir_name}) {
        files += edb_files(path_in(dir, folder.toString()), QDirIterator::Subdirectories);
    }
    std::set<QString> seen;
    QStringList once;
    for (const QString& file : files) {
        // Every file named alike below DIR as the user wrote it, for the messages.
        if (seen.insert(QFileInfo(file).canonicalFilePath()).second) {
            once.append(path_in(dir, QDir(dir).relativeFilePath(file)));
        }
    }
    return once;
}

// The copies put in place so far, each with the old file kept beside it.
struct Swapped {
    const RekeyedCopy* copy;
    QString kept;
};

// Puts a kept old file back; the kept name goes when it was a second name of the file.
bool restore(const Swapped& swapped) {
    if (!put_back(*swapped.copy, swapped.kept)) return false;
    QFile::remove(swapped.kept);
    return true;
}

// Puts every old file back, the last swapped first; false when one stays under its kept name,
// which is told.
bool put_every_file_back(const std::vector<Swapped>& swapped) {
    bool all = true;
    for (auto at = swapped.rbegin(); at != swapped.rend(); ++at) {
        if (!restore(*at)) {
            tell(at->copy->file,
                 QStringLiteral("could not be put back: its old content is in %1").arg(at->kept));
            all = false;
        }
    }
    return all;
}

// What the command tells of a change done: each file with its records, then the directory.
QByteArray rekeyed_text(const QString& dir, const std::vector<RekeyedCopy>& copies) {
    QByteArray told;
    for (const RekeyedCopy& copy : copies) {
        told += QStringLiteral("%1: re-encrypted, %2 %3\n")
                    .arg(copy.file)
                    .arg(copy.records)
                    .arg(copy.records == 1 ? QStringLiteral("record") : QStringLiteral("records"))
                    .toUtf8();
    }
    told += QStringLiteral(
                "%1: %2 record files re-encrypted with the new password; "
                "record_password in 设置.ini set to it\n")
                .arg(dir)
                .arg(copies.size())
                .toUtf8();
    return told;
}

}  // namespace

ExitCode rekey_dir(const Invocation& call) {
    const QString& dir = call.file;
    const QString unchanged = QStringLiteral("no file changed");
    const std::optional<QString> new_password = new_password_from_stdin();
    if (!new_password) {
        tell(dir, no_new_password(unchanged));
        return ExitCode::bad_input;
    }
    if (!QFileInfo(dir).isDir() ||
        !QFileInfo(path_in(dir, base_record_file_name.toString())).isFile()) {
        tell(
            dir,
            QStringLiteral("not a program directory: it holds no %1; ").arg(base_record_file_name) +
                unchanged);
        return ExitCode::refused;
    }

    // Every file is re-encrypted beside itself before any is replaced, so that a file that
    // cannot be read or written stops the change while nothing has changed.
    std::vector<RekeyedCopy> copies;
    const auto discard_all = [&copies] {
        for (const RekeyedCopy& copy : copies) discard(copy);
    };
    for (const QString& file : record_files_of(dir)) {
        std::optional<RekeyedCopy> copy;
        if (const ExitCode made =
                make_rekeyed_copy(file, call.password, *new_password, unchanged, copy);
            made != ExitCode::ok) {
            discard_all();
            return made;
        }
        copies.push_back(std::move(*copy));
    }

    std::vector<Swapped> swapped;
    const auto undo = [&](const QString& file, const QString& why) {
        discard_all();
        const bool restored = put_every_file_back(swapped);
        tell(file, why + (restored ? QStringLiteral("; every record file put back, ") + unchanged
                                   : QStringLiteral("; not every record file could be put back")));
        return ExitCode::write_failed;
    };
    for (const RekeyedCopy& copy : copies) {
        const std::optional<QString> kept = keep_old_file(copy);
        if (!kept) return undo(copy.file, QStringLiteral("cannot be replaced"));
        swapped.push_back({&copy, *kept});
        if (!put_in_place(copy)) return undo(copy.file, QStringLiteral("cannot be replaced"));
    }
    // The programs read the password from 设置.ini: set last, when every file has it.
    if (!set_record_password(dir, *new_password)) {
        return undo(path_in(dir, settings_file_name()), QStringLiteral("cannot be written"));
    }
    for (const Swapped& done : swapped) QFile::remove(done.kept);

    write_stdout(rekeyed_text(dir, copies));
    return ExitCode::ok;
}

}  // namespace inspection::recordtool
