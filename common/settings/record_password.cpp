/*
 * Builds a QSettings on the settings file at each call and keeps nothing between calls.
 */
#include "common/settings/record_password.h"

#include <QSettings>

#include "common/files/program_dir.h"

namespace inspection {

QString settings_file_name() { return QStringLiteral("设置.ini"); }

QString default_record_password() { return QStringLiteral("907513"); }

QString record_password(const QString& program_dir) {
    const QSettings settings(path_in(program_dir, settings_file_name()), QSettings::IniFormat);
    // A key that is present but empty gives an empty password, not the default.
    return settings.value(QStringLiteral("record_password"), default_record_password()).toString();
}

}  // namespace inspection
