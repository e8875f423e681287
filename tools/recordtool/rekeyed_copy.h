#pragma once

#include <QFileInfo>
#include <QString>
#include <optional>

#include "tools/recordtool/exit_code.h"

namespace inspection::recordtool {

// The first line of standard input; nothing when it is empty, not UTF-8 or holds a control
// character (a tab, an escape), which a password in 设置.ini cannot keep.
std::optional<QString> new_password_from_stdin();
// Why new_password_from_stdin gave nothing, ending with unchanged.
QString no_new_password(const QString& unchanged);

// A record file's records re-encrypted with a new password into a hidden file beside it, read
// back and compared, not yet in the file's place.
struct RekeyedCopy {
    QString file;       // as the user named it, for messages
    QFileInfo target;   // the file itself: a link is followed, the file it names gets the new key
    QString temporary;  // the new file
    size_t records = 0;
};

// Makes the re-encrypted copy of file, opened with password. On failure says why on standard
// error, each message ending with unchanged ("file unchanged"), leaves nothing behind and gives
// the exit code.
ExitCode make_rekeyed_copy(const QString& file, const QString& password,
                           const QString& new_password, const QString& unchanged,
                           std::optional<RekeyedCopy>& copy);

// Removes the new file.
void discard(const RekeyedCopy& copy);

// Puts the new file in place of the old one in one rename, with the old one's permissions.
bool put_in_place(const RekeyedCopy& copy);

// Keeps the old file under a hidden name beside it before put_in_place replaces it, so that it
// can be put back; the name it is kept under, nothing when it cannot be kept or could not be
// replaced now (may_replace: another program has it open on Windows).
std::optional<QString> keep_old_file(const RekeyedCopy& copy);

// Puts the kept old file back in place of the new one.
bool put_back(const RekeyedCopy& copy, const QString& kept);

}  // namespace inspection::recordtool
