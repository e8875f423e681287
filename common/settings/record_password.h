#pragma once

#include <QString>

namespace inspection {

// The password every record file is opened with: the key record_password of the [General]
// section of 设置.ini in the program directory, or the default when the file or key is absent.
QString record_password(const QString& program_dir);

// The password when no setting names one.
QString default_record_password();

// The name of the settings file in a program directory.
QString settings_file_name();

// Sets record_password in the directory's 设置.ini, making the file when there is none. Only the
// password's line changes (every other line, comments included, stays as it was), and the file
// is replaced in one rename keeping its permissions: false, with the file as it was, when it
// cannot be read or written. The password holds no control character.
bool set_record_password(const QString& program_dir, const QString& password);

}  // namespace inspection
