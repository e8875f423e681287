#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include "common/files/durable_file.h"
#include "common/recordfile/record_engine.h"
#include "tools/recordtool/commands.h"
#include "tools/recordtool/console.h"
#include "tools/recordtool/record_access.h"

namespace inspection::recordtool {
namespace {

using Records = std::vector<QStringList>;

// The first line of standard input; nothing when it is empty or not UTF-8.
std::optional<QString> new_password_from_stdin() {
    const std::optional<QString> password = utf8_text(read_stdin_line());
    if (!password || password->isEmpty()) return std::nullopt;
    return password;
}

// A name beside the file that nothing else uses.
QString temporary_path(const QFileInfo& file) {
    return file.absolutePath() + QStringLiteral("/.") + file.fileName() +
           QStringLiteral(".rekey-%1")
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

// Puts the new file in place of the old one in one rename, with the old one's permissions.
bool replace(const QString& temporary, const QFileInfo& target) {
    QFile::setPermissions(temporary, target.permissions());
    if (!replace_file(temporary, target.absoluteFilePath())) return false;
    sync_folder(target.absolutePath());
    return true;
}

}  // namespace

ExitCode rekey(const Invocation& call) {
    const std::optional<QString> new_password = new_password_from_stdin();
    if (!new_password) {
        tell(call.file, QStringLiteral("no new password: the first line of standard input "
                                       "must hold it (UTF-8, not empty); file unchanged"));
        return ExitCode::bad_input;
    }
    Records records;
    const auto field_count = read_checked_file(
        call.file, call.password, [&](const QStringList& record) { records.push_back(record); },
        QStringLiteral("; file unchanged"));
    if (!field_count) return ExitCode::refused;
    // A link is followed: the file it names gets the new key.
    const QFileInfo target(QFileInfo(call.file).canonicalFilePath());
    const QString temporary = temporary_path(target);
    if (!write_copy(temporary, *new_password, *field_count, records) ||
        !copy_holds(temporary, *new_password, *field_count, records) ||
        !replace(temporary, target)) {
        QFile::remove(temporary);
        QFile::remove(temporary + QStringLiteral("-journal"));
        tell(call.file, QStringLiteral("the re-encrypted copy could not be written or did not "
                                       "read back the same; file unchanged"));
        return ExitCode::write_failed;
    }
    write_stdout(QStringLiteral("%1: re-encrypted with the new password, %2 records; "
                                "record_password in 设置.ini must now be set to it\n")
                     .arg(call.file)
                     .arg(records.size())
                     .toUtf8());
    return ExitCode::ok;
}

}  // namespace inspection::recordtool
