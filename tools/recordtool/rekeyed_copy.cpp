/*
 * Re-encrypts one record file in separate steps, so that a caller can change several files and
 * still undo them all. make_rekeyed_copy reads the records into memory, writes them to a hidden
 * file and compares what it reads back, leaving the original alone. keep_old_file must then run
 * before put_in_place, because the name it returns is what put_back needs to reverse the swap.
 * discard drops a copy that is not to be used.
 */
#include "tools/recordtool/rekeyed_copy.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "common/files/atomic_copy.h"
#include "common/files/durable_file.h"
#include "common/files/file_protection.h"
#include "common/recordfile/record_engine.h"
#include "tools/recordtool/console.h"
#include "tools/recordtool/record_access.h"

namespace inspection::recordtool {
namespace {

using Records = std::vector<QStringList>;

// A hidden name beside the file that nothing else uses, with the purpose in it.
QString hidden_path_beside(const QFileInfo& file, const char* purpose) {
    // The same folder as the target, so that the later rename stays within one file system. For
    // a.edb and the purpose "rekey" the name is like .a.edb.rekey-0012ab3f, the number padded to
    // eight hex digits.
    return file.absolutePath() + QStringLiteral("/.") + file.fileName() +
           QStringLiteral(".%1-%2")
               .arg(QLatin1String(purpose))
               .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

// Writes the records into a new file keyed with the password, in one commit.
bool write_copy(const QString& path, const QString& password, int field_count,
                const Records& records) {
    if (!create_record_file(path, password, field_count)) return false;
    RecordEngine engine;
    if (engine.open_record_file(path, QString(), password, field_count) != OpenError::none) {
        return false;
    }
    RecordTransaction transaction(engine);
    // An inactive transaction skips both the appends and the commit, and the first failed append
    // ends the loop with nothing committed. With no records the commit alone decides.
    bool written = transaction.active();
    for (size_t n = 0; written && n < records.size(); ++n) {
        written = engine.append_record(records[n]);
    }
    return written && transaction.commit();
}

// Reopens the new file from scratch, fully checked, and compares every record.
bool copy_holds(const QString& path, const QString& password, int field_count,
                const Records& records) {
    RecordEngine engine;
    if (engine.open_record_file(path, QString(), password, field_count, Trust::untrusted) !=
        OpenError::none) {
        return false;
    }
    const auto copied = engine.read_all_records();
    return copied && *copied == records;
}

}  // namespace

std::optional<QString> new_password_from_stdin() {
    const std::optional<QString> password = utf8_text(read_stdin_line());
    // The test goes by UTF-16 unit: a tab is refused, while the surrogate halves of a character
    // beyond U+FFFF have another category and pass.
    if (!password || password->isEmpty() ||
        std::any_of(password->begin(), password->end(),
                    [](QChar c) { return c.category() == QChar::Other_Control; })) {
        return std::nullopt;
    }
    return password;
}

QString no_new_password(const QString& unchanged) {
    return QStringLiteral(
               "no new password: the first line of standard input must hold it "
               "(UTF-8, not empty, no control characters); ") +
           unchanged;
}

ExitCode make_rekeyed_copy(const QString& file, const QString& password,
                           const QString& new_password, const QString& unchanged,
                           std::optional<RekeyedCopy>& copy) {
    Records records;
    const auto field_count = read_checked_file(
        file, password, [&](const QStringList& record) { records.push_back(record); },
        QStringLiteral("; ") + unchanged);
    // read_checked_file has already told the reason, so no second message is given here.
    if (!field_count) return ExitCode::refused;
    // The canonical path puts the copy beside the real file, and the later rename then replaces
    // that file and not a link to it.
    RekeyedCopy made{file, QFileInfo(QFileInfo(file).canonicalFilePath()), {}, records.size()};
    made.temporary = hidden_path_beside(made.target, "rekey");
    if (!write_copy(made.temporary, new_password, *field_count, records) ||
        !copy_holds(made.temporary, new_password, *field_count, records)) {
        discard(made);
        tell(file, QStringLiteral("the re-encrypted copy could not be written or did not read "
                                  "back the same; ") +
                       unchanged);
        return ExitCode::write_failed;
    }
    copy = std::move(made);
    return ExitCode::ok;
}

// Results are ignored because either file may be absent; after put_in_place the temporary name is
// gone, so a caller may discard swapped copies too.
void discard(const RekeyedCopy& copy) {
    QFile::remove(copy.temporary);
    QFile::remove(copy.temporary + QStringLiteral("-journal"));
}

bool put_in_place(const RekeyedCopy& copy) {
    // Protection is set before the rename, so the new file never stands under the target's name
    // without it; if it fails, the rename is not tried.
    if (!give_protection_of(copy.target.absoluteFilePath(), copy.temporary) ||
        !replace_file(copy.temporary, copy.target.absoluteFilePath())) {
        return false;
    }
    sync_folder(copy.target.absolutePath());
    return true;
}

std::optional<QString> keep_old_file(const RekeyedCopy& copy) {
    if (!may_replace(copy.target.absoluteFilePath())) return std::nullopt;
    const QString kept = hidden_path_beside(copy.target, "before-rekey");
    // A second name for the file keeps it whole and leaves its own name in place all along; a
    // file system without links moves it aside instead.
    if (add_second_name(copy.target.absoluteFilePath(), kept) ||
        replace_file(copy.target.absoluteFilePath(), kept)) {
        return kept;
    }
    return std::nullopt;
}

// When the swap never happened, both names may mean one file, and dropping the kept name is
// enough: a POSIX rename between two names of the same file does nothing and would leave both.
// Otherwise the kept file is renamed over the new one, and if that fails the old content remains
// under the kept name.
bool put_back(const RekeyedCopy& copy, const QString& kept) {
    // A file that could not be replaced is still in place, under both names.
    if (same_file(kept, copy.target.absoluteFilePath())) return QFile::remove(kept);
    if (!replace_file(kept, copy.target.absoluteFilePath())) return false;
    sync_folder(copy.target.absolutePath());
    return true;
}

}  // namespace inspection::recordtool
