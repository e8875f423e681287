#include "common/bureau/verdict_history.h"

#include <windows.h>

namespace inspection::bureau {

// The account Windows runs the program as; USERNAME, which a user can change, only when that
// cannot be had.
QString computer_user_name() {
    wchar_t name[256 + 1];
    DWORD size = sizeof name / sizeof name[0];
    if (GetUserNameW(name, &size) && size > 1) {
        const QString account = QString::fromWCharArray(name, static_cast<qsizetype>(size) - 1);
        if (!account.trimmed().isEmpty()) return account.trimmed();
    }
    const QString variable = qEnvironmentVariable("USERNAME").trimmed();
    return variable.isEmpty() ? QStringLiteral("未知用户") : variable;
}

}  // namespace inspection::bureau
