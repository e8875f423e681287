#include "tools/recordtool/commands.h"
#include "tools/recordtool/console.h"
#include "tools/recordtool/rekeyed_copy.h"

namespace inspection::recordtool {

ExitCode rekey(const Invocation& call) {
    const QString unchanged = QStringLiteral("file unchanged");
    const std::optional<QString> new_password = new_password_from_stdin();
    if (!new_password) {
        tell(call.file, no_new_password(unchanged));
        return ExitCode::bad_input;
    }
    std::optional<RekeyedCopy> copy;
    if (const ExitCode made =
            make_rekeyed_copy(call.file, call.password, *new_password, unchanged, copy);
        made != ExitCode::ok) {
        return made;
    }
    if (!put_in_place(*copy)) {
        discard(*copy);
        tell(call.file, QStringLiteral("the re-encrypted copy could not be written or did not "
                                       "read back the same; ") +
                            unchanged);
        return ExitCode::write_failed;
    }
    write_stdout(QStringLiteral("%1: re-encrypted with the new password, %2 records; "
                                "record_password in 设置.ini must now be set to it\n")
                     .arg(call.file)
                     .arg(copy->records)
                     .toUtf8());
    return ExitCode::ok;
}

}  // namespace inspection::recordtool
