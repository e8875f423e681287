/*
 * Names the user by the first non-blank of three environment variables, then by the effective
 * user's account entry, and failing both by a fixed text.
 */
#include "common/bureau/verdict_history.h"

#include <pwd.h>
#include <unistd.h>

namespace inspection::bureau {

QString computer_user_name() {
    for (const char* variable : {"USER", "LOGNAME", "USERNAME"}) {
        const QString name = qEnvironmentVariable(variable).trimmed();
        if (!name.isEmpty()) return name;
    }
    if (const passwd* account = ::getpwuid(::geteuid());
        account && account->pw_name && *account->pw_name) {
        return QString::fromLocal8Bit(account->pw_name);
    }
    return QStringLiteral("未知用户");
}

}  // namespace inspection::bureau
